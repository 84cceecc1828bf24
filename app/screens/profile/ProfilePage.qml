import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Constants
import VeltPos.Widgets
import VeltPos.Screens

// The More tab: who is selling, and the choice of cashier and price list. What to show lives in
// ProfileState; the page stays empty until the stored login reply has been read.
Item {
    id: page
    objectName: "profilePage"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    readonly property real screenHeight: Window.height > 0 ? Window.height : height
    readonly property color primary: page.Material.primary

    ProfileState {
        id: profile
    }

    Item {
        anchors.fill: parent
        visible: profile.ready

        Rectangle {
            objectName: "profileBand"
            width: parent.width
            height: page.screenHeight / 4
            color: page.primary
        }

        Rectangle {
            id: circle
            objectName: "profileCircle"
            width: 150
            height: 150
            radius: 75
            x: (parent.width - width) / 2
            y: page.screenHeight / 6
            color: Material.color(Material.Pink, Material.Shade100)

            Label {
                objectName: "profileInitials"
                anchors.centerIn: parent
                text: profile.initials
                textFormat: Text.PlainText
                color: page.primary
                font.pixelSize: 48
            }
        }

        ColumnLayout {
            anchors.top: circle.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12

            Label {
                objectName: "profileName"
                Layout.alignment: Qt.AlignHCenter
                text: profile.name
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 20
            }

            MenuSeparator {
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 16

                Label {
                    text: Tr.text("changeCashier")
                    font.bold: true
                }
                ComboBox {
                    id: cashiers
                    objectName: "cashierSelect"
                    Layout.fillWidth: true
                    visible: profile.cashiersShown
                    model: profile.cashierNames
                    currentIndex: profile.cashierIndex
                    displayText: profile.selectedCashierName
                    popup.height: Math.min(popup.contentItem.implicitHeight + popup.verticalPadding * 2, page.screenHeight / 3.5)
                    delegate: ItemDelegate {
                        id: cashierOption
                        required property int index
                        required property string modelData
                        objectName: "cashierOption_" + index
                        width: cashiers.width
                        text: modelData
                        contentItem: Label { text: cashierOption.text; textFormat: Text.PlainText; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
                        highlighted: modelData === profile.selectedCashierName
                        background: Rectangle {
                            color: cashierOption.highlighted ? CommonColors.backgroundColor : "transparent"
                        }
                    }
                    onActivated: index => profile.chooseCashier(index)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 16

                Label {
                    text: Tr.text("changePriceList")
                    font.bold: true
                }
                ComboBox {
                    id: priceLists
                    objectName: "priceListSelect"
                    Layout.fillWidth: true
                    enabled: profile.priceListEnabled
                    model: profile.priceListNames
                    currentIndex: profile.priceListIndex
                    displayText: profile.selectedPriceListName
                    popup.height: Math.min(popup.contentItem.implicitHeight + popup.verticalPadding * 2, page.screenHeight / 4)
                    delegate: ItemDelegate {
                        id: priceListOption
                        required property int index
                        required property string modelData
                        objectName: "priceListOption_" + index
                        width: priceLists.width
                        text: modelData
                        contentItem: Label { text: priceListOption.text; textFormat: Text.PlainText; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
                        highlighted: modelData === profile.selectedPriceListName
                        background: Rectangle {
                            color: priceListOption.highlighted ? CommonColors.backgroundColor : "transparent"
                        }
                    }
                    onActivated: index => profile.choosePriceList(index)
                }
            }
        }
    }

    // A cashier with a PIN takes over only with it.
    Dialog {
        id: pinDialog
        objectName: "pinDialog"
        property string cashierName
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 360)
        modal: true
        font.capitalization: Font.MixedCase
        title: Tr.text("enterPin")
        onOpened: pinField.forceActiveFocus()
        onRejected: profile.cancelPin()

        ColumnLayout {
            anchors.fill: parent
            Label {
                objectName: "pinCashierName"
                text: pinDialog.cashierName
                textFormat: Text.PlainText
                font.bold: true
            }
            TextField {
                id: pinField
                objectName: "pinField"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                Accessible.name: Tr.text("enterPin")
                onAccepted: pinOk.clicked()
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "pinCancel"
                text: Tr.text("cancel")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                id: pinOk
                objectName: "pinOk"
                text: Tr.text("confirm")
                flat: true
                onClicked: {
                    const pin = pinField.text;
                    pinField.text = "";
                    pinDialog.close();
                    profile.enterPin(pin);
                }
            }
        }
    }

    Connections {
        target: profile
        function onPinRequested(cashierName) {
            pinDialog.cashierName = cashierName;
            pinField.text = "";
            pinDialog.open();
        }
    }
}
