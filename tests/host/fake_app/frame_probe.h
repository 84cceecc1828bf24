// An item that counts the frames in which its content was rendered, however the engine rendered them.
#pragma once

#include <QQuickItem>

#include <atomic>

class FrameProbe : public QQuickItem {
public:
    explicit FrameProbe(QQuickItem* parent);

    int FramesRendered() const { return frames_.load(); }

protected:
    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;

private:
    std::atomic<int> frames_{0};
};
