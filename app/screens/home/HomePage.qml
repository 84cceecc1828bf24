import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import VeltPos.Widgets
import VeltPos.Screens

// The Home tab: the product grid of the selected category and price list, the cart beside it on a
// tablet, and the sync and search buttons. What to show lives in HomeState.
Item {
    id: page
    objectName: "homePage"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    readonly property real windowWidth: Window.width
    readonly property real windowHeight: Window.height
    readonly property bool tablet: ScreenLayout.isTablet(windowWidth, windowHeight)

    HomeState {
        id: homeState
    }

    ProgressPanel {
        visible: homeState.status === HomeState.Loading
    }

    Item {
        objectName: "homeProducts"
        anchors.fill: parent
        visible: homeState.status === HomeState.Completed

        GridView {
            id: grid
            objectName: "productGrid"
            anchors.left: parent.left
            width: ScreenLayout.gridWidth(page.windowWidth, page.windowHeight)
            // On a tablet the buttons stand centred below the grid, where no tile goes under them.
            height: page.tablet ? parent.height - floatingButtons.height - 32 : parent.height
            clip: true
            model: homeState.products
            readonly property int columns: ScreenLayout.gridColumns(page.windowWidth, page.windowHeight)
            cellWidth: width / columns
            cellHeight: cellWidth / ScreenLayout.cellAspect(page.windowWidth)
            // Room for the floating buttons under the last row.
            footer: Item {
                width: grid.width
                height: page.tablet ? 0 : 140
            }
            delegate: ProductLayout {
                required property int index
                objectName: "productTile_" + index
                width: grid.cellWidth
                height: grid.cellHeight
                onTapped: homeState.products.addToCart(index)
            }
        }

        Loader {
            objectName: "homeCartPanel"
            active: page.tablet
            visible: page.tablet
            anchors.right: parent.right
            width: ScreenLayout.cartWidth(page.windowWidth, page.windowHeight)
            height: parent.height
            source: Navigator.address(Pages.Cart)
        }
    }

    // A failed catalogue page and its coming retry, over the grid and the cart that stay shown.
    Rectangle {
        objectName: "homeFailureBar"
        visible: homeState.failureText.length > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: failureLabel.implicitHeight
        color: "#D32F2F"

        Label {
            id: failureLabel
            objectName: "homeFailureText"
            width: parent.width
            padding: 8
            text: homeState.failureText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
        }
    }

    Label {
        objectName: "downloadProgress"
        visible: text.length > 0
        text: homeState.progressText
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        padding: 4
        font.pixelSize: 12
        background: Rectangle {
            radius: 4
            color: "#E0FFFFFF"
        }
    }

    // Centred on a tablet, at the end otherwise (the left end when mirrored). Placed by x rather than by
    // switching anchors, which leaves a stale anchor behind when the window crosses the tablet size.
    Column {
        id: floatingButtons
        objectName: "floatingButtons"
        spacing: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: page.tablet ? (page.width - width) / 2 : (LayoutMirroring.enabled ? 16 : page.width - width - 16)

        RoundButton {
            objectName: "syncButton"
            width: 56
            height: 56
            highlighted: true
            icon.source: "qrc:/assets/images/icon_sync.png"
            icon.color: "white"
            onClicked: homeState.sync()
        }

        RoundButton {
            objectName: "searchButton"
            width: 56
            height: 56
            highlighted: true
            icon.source: "qrc:/assets/images/icon_search.png"
            icon.color: "white"
            Accessible.name: Tr.text("search")
            onClicked: Navigator.push(Pages.Search)
        }
    }
}
