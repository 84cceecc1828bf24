/*
 * Without the contents flag the scene graph would skip updatePaintNode, which reuses one rectangle
 * node and counts each call in an atomic.
 */
#include "frame_probe.h"

#include <QSGSimpleRectNode>

FrameProbe::FrameProbe(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

QSGNode* FrameProbe::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<QSGSimpleRectNode*>(old_node);
    if (node == nullptr) {
        node = new QSGSimpleRectNode(boundingRect(), QColor(0, 128, 128));
    }
    node->setRect(boundingRect());
    ++frames_;
    return node;
}
