import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The stored customers to choose the sale's customer from. "done" hands back the selected one, the
// back action nothing; the add button creates one and hands it back at once. The rules are
// CustomerSelection's.
Page {
    id: page
    objectName: "customerSelectionPage"
    padding: 0

    CustomerSelection {
        id: selection
    }

    ShortcutKeys {
        id: customerKeys
        item: page
        screen: ShortcutKeys.Customers
        onHelp: keyHelp.open()
        onSearch: selection.toggleSearch()
        onMove: step => {
            selection.moveSelection(step);
            list.positionViewAtIndex(selection.selectedIndex, ListView.Contain);
        }
        onEnter: selection.done()
        onBack: Navigator.pop()
    }

    KeyHelpOverlay {
        id: keyHelp
        keys: customerKeys
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "customerBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                objectName: "customerTitle"
                Layout.fillWidth: true
                visible: !selection.searchOpen
                text: Tr.text("selectCustomer")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
            // Made anew each time the search opens, so closing it never searches for an empty text.
            Loader {
                Layout.fillWidth: true
                active: selection.searchOpen
                visible: active
                sourceComponent: TextField {
                    objectName: "customerSearchField"
                    placeholderText: Tr.loaded ? Tr.text("search") : "..."
                    Accessible.name: placeholderText
                    leftPadding: searchSymbol.width + 8
                    color: "white"
                    placeholderTextColor: "#B3FFFFFF"
                    Component.onCompleted: forceActiveFocus()
                    onTextChanged: selection.searchText = text

                    Image {
                        id: searchSymbol
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        source: "qrc:/assets/images/icon_search.png"
                    }
                }
            }
            ToolButton {
                objectName: "customerSearchButton"
                icon.source: "qrc:/assets/images/icon_search.png"
                icon.color: "white"
                Accessible.name: Tr.text("search")
                ToolTip.text: customerKeys.tooltip("keySearchCustomers")
                ToolTip.visible: hovered
                onClicked: selection.toggleSearch()
            }
            ToolButton {
                objectName: "customerDoneButton"
                text: Tr.text("done")
                ToolTip.text: customerKeys.tooltip("keyDone")
                ToolTip.visible: hovered
                onClicked: selection.done()
            }
        }
    }

    Label {
        objectName: "noCustomerFound"
        anchors.centerIn: parent
        visible: selection.block.completed && selection.block.count === 0
        text: Tr.text("noCustomerFound")
    }

    ListView {
        id: list
        objectName: "customerList"
        anchors.fill: parent
        clip: true
        visible: selection.block.completed && selection.block.count > 0
        model: selection.block
        delegate: CustomerRow {
            width: list.width
            tablet: ScreenLayout.isTablet(page.Window.width, page.Window.height)
            selected: index === selection.selectedIndex
            onTapped: selection.tapRow(index)
            onEditRequested: selection.editCustomer(index)
        }
    }

    RoundButton {
        objectName: "addCustomerButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        highlighted: true
        icon.source: "qrc:/assets/images/icon_person_add.png"
        icon.color: "white"
        Accessible.name: Tr.text("addNewCustomer")
        onClicked: selection.addCustomer()
    }
}
