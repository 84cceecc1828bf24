import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import VeltPos.Widgets

// A question with the translated "cancel" and "yes"; "yes" closes it and says so.
Dialog {
    // Popups take their font from the window, not the page: labels as written here too.
    font.capitalization: Font.MixedCase
    id: dialog

    property string text
    property string cancelText: Tr.text("cancel")
    property string yesText: Tr.text("yes")

    signal confirmed

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 48, 400) : 400
    modal: true

    Label {
        objectName: dialog.objectName + "Text"
        width: parent.width
        text: dialog.text
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: dialog.objectName + "Cancel"
            text: dialog.cancelText
            flat: true
            Material.foreground: Material.accentColor
            onClicked: dialog.close()
        }
        Button {
            objectName: dialog.objectName + "Yes"
            text: dialog.yesText
            highlighted: true
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
        }
    }
}
