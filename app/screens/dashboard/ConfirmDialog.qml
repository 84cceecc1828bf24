import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import VeltPos.Widgets

// A question with the translated "cancel" and "yes"; "yes" closes it and says so, Escape cancels.
// Where `enterConfirms`, Enter is "yes": only for questions a stray scanner Enter may safely answer.
Dialog {
    // Popups take their font from the window, not the page: labels as written here too.
    font.capitalization: Font.MixedCase
    id: dialog

    property string text
    property string cancelText: Tr.text("cancel")
    property string yesText: Tr.text("yes")
    property bool enterConfirms: false

    signal confirmed

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 48, 400) : 400
    modal: true
    focus: true

    function confirm() {
        dialog.close();
        dialog.confirmed();
    }

    Label {
        objectName: dialog.objectName + "Text"
        focus: true
        Keys.onReturnPressed: event => dialog.enterConfirms ? dialog.confirm() : (event.accepted = false)
        Keys.onEnterPressed: event => dialog.enterConfirms ? dialog.confirm() : (event.accepted = false)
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
            onClicked: dialog.confirm()
        }
    }
}
