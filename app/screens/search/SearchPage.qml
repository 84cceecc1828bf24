import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Constants
import VeltPos.Widgets
import VeltPos.Screens

// Product search: the text field in the title bar, the results as product tiles below. A tap on a
// tile adds the product to the cart. What to show lives in SearchPageState.
Page {
    id: page
    objectName: "searchPage"

    readonly property real windowWidth: Window.width
    readonly property real windowHeight: Window.height

    SearchPageState {
        id: search
    }

    // Down leaves the field for the results, where the arrows move and Enter adds the product.
    ShortcutKeys {
        id: searchKeys
        item: page
        screen: ShortcutKeys.Search
        onHelp: keyHelp.open()
        onMove: {
            if (search.results.count === 0)
                return;
            grid.currentIndex = 0;
            grid.forceActiveFocus();
        }
        onEnter: {
            if (grid.activeFocus)
                search.results.addToCart(grid.currentIndex);
        }
        onBack: Navigator.pop()
    }

    KeyHelpOverlay {
        id: keyHelp
        keys: searchKeys
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent

            ToolButton {
                id: back
                objectName: "searchBack"
                Accessible.name: "Back"
                ToolTip.text: searchKeys.tooltip("keyBack")
                ToolTip.visible: hovered
                onClicked: Navigator.pop()
                contentItem: Canvas {
                    implicitWidth: 24
                    implicitHeight: 24
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        ctx.strokeStyle = "white";
                        ctx.lineWidth = 2;
                        ctx.beginPath();
                        ctx.moveTo(20, 12);
                        ctx.lineTo(4, 12);
                        ctx.moveTo(11, 5);
                        ctx.lineTo(4, 12);
                        ctx.lineTo(11, 19);
                        ctx.stroke();
                    }
                }
            }

            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                Layout.rightMargin: 16
                color: "white"
                placeholderText: search.hint
                placeholderTextColor: "#B3FFFFFF"
                Material.accent: "white"
                Accessible.name: search.hint
                focus: true
                onTextChanged: search.query(text)
                // A scanner (or a person) entering a whole barcode adds that product.
                onAccepted: SellingActions.onBarcodeTyped(text)
            }
        }
    }

    Label {
        objectName: "noProducts"
        anchors.centerIn: parent
        visible: search.results.count === 0
        text: Tr.text("noProducts")
        color: CommonColors.grey
        font.bold: true
        font.pixelSize: 24
    }

    GridView {
        id: grid
        objectName: "searchGrid"
        anchors.fill: parent
        visible: search.results.count > 0
        clip: true
        model: search.results
        // The tile the arrows reach shows it while the results have the keys.
        highlight: Rectangle {
            visible: grid.activeFocus
            color: "transparent"
            border.color: Material.accent
            border.width: 3
            z: 2
        }
        highlightFollowsCurrentItem: true
        readonly property int columns: ScreenLayout.searchColumns(page.windowWidth, page.windowHeight)
        cellWidth: width / columns
        cellHeight: cellWidth / ScreenLayout.cellAspect(page.windowWidth)
        delegate: ProductLayout {
            required property int index
            objectName: "searchTile_" + index
            width: grid.cellWidth
            height: grid.cellHeight
            onTapped: search.results.addToCart(index)
        }
    }

    Component.onCompleted: {
        search.activateSpeechRecognizer();
        field.forceActiveFocus();
    }
}
