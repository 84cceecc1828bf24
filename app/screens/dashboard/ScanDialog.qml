import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// One barcode scan. A desktop scanner types the code and Enter into the focused field; the code can
// also be typed by hand. "Cancel" gives "-1", as a scanner does.
Dialog {
    // Popups take their font from the window, not the page: labels as written here too.
    font.capitalization: Font.MixedCase
    id: dialog
    objectName: "scanDialog"

    signal scanned(string code)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 48, 400) : 400
    modal: true
    closePolicy: Popup.NoAutoClose
    title: Tr.text("promptBarcode")

    onAboutToShow: input.clear()
    onOpened: input.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 8

        TextField {
            id: input
            objectName: "scanInput"
            Layout.fillWidth: true
            Accessible.name: Tr.text("promptBarcode")
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: dialog.finish(text)
        }
        // The scan line.
        Rectangle {
            Layout.fillWidth: true
            height: 2
            color: "#ff6666"
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "scanCancel"
            text: "Cancel"
            flat: true
            Material.foreground: Material.accentColor
            onClicked: dialog.finish("-1")
        }
    }

    function finish(code) {
        close();
        scanned(code);
    }
}
