import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import VeltPos.Widgets

// The root of every screen: the classic light Material theme, the one navigation stack and the
// message bar above it.
Item {
    id: root
    objectName: "appRoot"
    anchors.fill: parent

    // Right-to-left languages see every screen mirrored; the window's overlay (dialogs, drawers) too.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: {
        parent.LayoutMirroring.enabled = Qt.binding(() => Tr.rightToLeft);
        parent.LayoutMirroring.childrenInherit = true;
    }

    Material.theme: Material.Light
    Material.primary: "#B74093"
    Material.accent: "#03A685"

    Rectangle {
        anchors.fill: parent
        color: root.Material.backgroundColor

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        // Labels are shown as written, not in the style's capitals; the pages inherit this.
        font.capitalization: Font.MixedCase
        Component.onCompleted: Navigator.attach(stack)
    }

    MessageBarView {
        // A page tells the height of its bottom bar as `messageBarInset`, or has it as its footer.
        bottomInset: {
            const page = stack.currentItem;
            if (!page)
                return 0;
            if (page.messageBarInset !== undefined)
                return page.messageBarInset;
            return page.footer && page.footer.visible ? page.footer.height : 0;
        }
    }
}
