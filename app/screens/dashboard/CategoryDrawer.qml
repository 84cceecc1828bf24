import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import VeltPos.Widgets

// The POS categories; a tap filters the product grid.
Drawer {
    // Popups take their font from the window, not the page: labels as written here too.
    font.capitalization: Font.MixedCase
    id: drawer
    objectName: "categoryDrawer"

    ListView {
        anchors.fill: parent
        clip: true
        model: CategoryProvider.categoryNames
        header: Label {
            objectName: "drawerHeading"
            text: "Categories"
            font.bold: true
            font.pixelSize: 20
            padding: 16
        }
        delegate: ItemDelegate {
            required property int index
            required property string modelData
            objectName: "drawerCategory_" + index
            width: ListView.view.width
            text: modelData
            contentItem: Label { text: parent ? parent.text : ""; textFormat: Text.PlainText; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
            Material.foreground: index === CategoryProvider.selectedCategory ? Material.accentColor : "black"
            onClicked: {
                drawer.close();
                CategoryProvider.setSelected(index);
            }
        }
    }
}
