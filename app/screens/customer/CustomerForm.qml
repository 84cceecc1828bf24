pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// The page both customer forms share: the eight titled fields, the country chooser and the action
// button that shrinks into a circle and gives way to a progress indicator while the request runs.
// The page closes with the record the server accepted.
Page {
    id: form
    padding: 0

    required property var formState
    required property string titleKey

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "customerFormBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text(form.titleKey)
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    Connections {
        target: form.formState
        function onSaved(customer) {
            Navigator.pop(customer);
        }
    }

    Flickable {
        id: flick
        objectName: "customerFormFlick"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        // The action button may lie below the fold: a bar that stays tells the page scrolls.
        ScrollBar.vertical: ScrollBar {
            objectName: "customerFormScrollBar"
            policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 4

            Repeater {
                model: form.formState.fieldKeys
                delegate: ColumnLayout {
                    id: entry
                    required property int index
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        text: Tr.text(entry.modelData)
                        font.bold: true
                    }
                    TextField {
                        id: field
                        objectName: "customerField_" + entry.modelData
                        Layout.fillWidth: true
                        placeholderText: Tr.text(entry.modelData)
                        Accessible.name: placeholderText
                        Component.onCompleted: text = form.formState.fields[entry.index]
                        onTextEdited: form.formState.setField(entry.index, text)

                        Connections {
                            target: form.formState
                            function onFieldsChanged() {
                                if (field.text !== form.formState.fields[entry.index])
                                    field.text = form.formState.fields[entry.index];
                            }
                        }
                    }
                }
            }

            Label {
                text: Tr.text("country")
                font.bold: true
            }
            ComboBox {
                objectName: "customerCountry"
                Layout.fillWidth: true
                visible: form.formState.countriesLoaded
                model: form.formState.countryNames
                currentIndex: form.formState.countryIndex
                displayText: currentIndex < 0 ? Tr.text("country") : currentText
                Accessible.name: Tr.text("country")
                // As high as its rows, at most the window. The list's own height is unknown until it
                // is shown, which made the menu open as an empty sliver.
                popup.height: Math.min(count * 48 + popup.topPadding + popup.bottomPadding,
                                       form.Window.height - popup.topMargin - popup.bottomMargin)
                onActivated: index => form.formState.countryIndex = index
            }

            Item {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.preferredHeight: Math.max(form.formState.buttonHeight, 48)

                Rectangle {
                    id: buttonBox
                    objectName: "customerSaveBox"
                    anchors.centerIn: parent
                    height: form.formState.buttonHeight
                    width: form.formState.buttonWidth < 0 ? parent.width : form.formState.buttonWidth
                    radius: form.formState.buttonRadius
                    visible: !form.formState.isLoading
                    color: Material.accentColor
                    clip: true

                    Behavior on width {
                        NumberAnimation {
                            duration: form.formState.animationDuration
                        }
                    }
                    Behavior on radius {
                        NumberAnimation {
                            duration: form.formState.animationDuration
                        }
                    }

                    Button {
                        objectName: "customerSaveButton"
                        anchors.fill: parent
                        text: form.formState.buttonText
                        highlighted: true
                        onClicked: {
                            form.forceActiveFocus();
                            form.formState.save();
                        }
                    }
                }

                BusyIndicator {
                    objectName: "customerSaveProgress"
                    anchors.centerIn: parent
                    visible: form.formState.isLoading
                    running: visible
                }
            }
        }
    }
}
