import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.lottieqt
import VeltPos.Widgets
import VeltPos.Screens

// The dashboard's "Hold cart" tab: the held carts as cards and, in the tablet layout, the details of
// the selected one beside them; outside it a tap opens the details as a page.
Item {
    id: tab
    objectName: "holdCartList"

    readonly property bool tablet: ScreenLayout.isTablet(tab.Window.width, tab.Window.height)

    HoldCartListModel {
        id: cards
    }

    Column {
        objectName: "holdCartEmpty"
        anchors.centerIn: parent
        spacing: 12
        visible: cards.empty

        // A playing animation keeps asking for frames: it exists only while shown.
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            active: parent.visible
            sourceComponent: LottieAnimation {
                source: "qrc:/assets/animations/empty_cart.json"
                loops: LottieAnimation.Infinite
                autoPlay: true
            }
        }
        Label {
            objectName: "holdCartEmptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.text("noHoldCartItems")
            font.pixelSize: 20
            font.bold: true
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        visible: !cards.empty

        ListView {
            id: cardList
            objectName: "holdCartCards"
            Layout.preferredWidth: tab.tablet ? tab.Window.width / 4 : tab.width
            Layout.fillHeight: true
            clip: true
            model: cards
            delegate: HoldCartCard {
                width: cardList.width
                onTapped: {
                    cards.tap(index);
                    if (!tab.tablet)
                        Navigator.push(Pages.HoldCartDetails);
                }
            }
        }

        Rectangle {
            visible: tab.tablet
            Layout.fillHeight: true
            width: 1
            color: "lightgrey"
        }

        Loader {
            objectName: "holdCartDetailsPane"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: tab.tablet
            visible: active
            source: Navigator.address(Pages.HoldCartDetails)
        }
    }
}
