import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// Where the agent signs in. The rules (field errors, the button's shape, the messages) are LoginState's.
Page {
    id: page
    objectName: "loginPage"

    property bool routed: false

    LoginState {
        id: loginState
    }

    background: Image {
        source: loginState.backgroundImage(page.width, page.height)
        fillMode: Image.Stretch
    }

    // A tap outside the fields takes the keyboard focus away.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            page.forceActiveFocus();
            mouse.accepted = false;
        }
    }

    Rectangle {
        id: card
        objectName: "loginCard"
        anchors.centerIn: parent
        width: loginState.cardWidth(page.width)
        height: 380
        radius: 12
        color: "white"
        border.color: "#1F000000"

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: Math.max(height, form.implicitHeight)
            clip: true

            ColumnLayout {
                id: form
                width: parent.width
                height: Math.max(implicitHeight, parent.height)
                spacing: 4

                Item {
                    Layout.fillHeight: true
                }
                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 58
                    Layout.preferredHeight: 58
                    source: "qrc:/assets/images/logo.png"
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Velt Kestrun POS"
                    font.bold: true
                    font.pixelSize: 22
                }
                TextField {
                    id: loginNameField
                    objectName: "loginNameField"
                    Layout.fillWidth: true
                    placeholderText: Tr.text("emailPlaceholder")
                    leftPadding: mailSymbol.width + 12

                    Image {
                        id: mailSymbol
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        source: "qrc:/assets/images/icon_mail.png"
                    }
                    Accessible.name: Tr.text("emailPlaceholder")
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onTextChanged: loginState.loginName = text
                }
                Label {
                    objectName: "loginNameError"
                    visible: text.length > 0
                    text: loginState.loginNameError
                    color: Material.color(Material.Red)
                    font.pixelSize: 12
                }
                TextField {
                    id: passwordField
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    placeholderText: Tr.text("passwordPlaceholder")
                    leftPadding: lockSymbol.width + 12
                    Accessible.name: Tr.text("passwordPlaceholder")
                    echoMode: loginState.passwordHidden ? TextInput.Password : TextInput.Normal
                    passwordCharacter: "\u2022"
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                    rightPadding: visibilityToggle.width
                    onTextChanged: loginState.password = text
                    onAccepted: loginButton.clicked()

                    Image {
                        id: lockSymbol
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        source: "qrc:/assets/images/icon_lock.png"
                    }
                    ToolButton {
                        id: visibilityToggle
                        objectName: "passwordVisibilityToggle"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: loginState.passwordHidden ? "qrc:/assets/images/icon_eye_off.png"
                                                               : "qrc:/assets/images/icon_eye.png"
                        Accessible.name: loginState.passwordHidden ? "show password" : "hide password"
                        focusPolicy: Qt.NoFocus
                        onClicked: loginState.togglePasswordVisibility()
                    }
                }
                Label {
                    objectName: "passwordError"
                    visible: text.length > 0
                    text: loginState.passwordError
                    color: Material.color(Material.Red)
                    font.pixelSize: 12
                }
                Item {
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    Layout.bottomMargin: 22
                    Layout.preferredHeight: 50

                    Rectangle {
                        id: buttonBox
                        objectName: "loginButtonBox"
                        anchors.centerIn: parent
                        height: 50
                        width: loginState.buttonWidth
                        radius: loginState.buttonRadius
                        visible: !loginState.isLoading
                        color: Material.accentColor
                        clip: true

                        Behavior on width {
                            NumberAnimation {
                                duration: loginState.animationDuration
                                easing.type: Easing.Bezier
                                easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
                            }
                        }
                        Behavior on radius {
                            NumberAnimation {
                                duration: loginState.animationDuration
                                easing.type: Easing.Bezier
                                easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
                            }
                        }

                        Button {
                            id: loginButton
                            objectName: "loginButton"
                            anchors.fill: parent
                            text: loginState.buttonLabel
                            highlighted: true
                            onClicked: {
                                page.forceActiveFocus();
                                loginState.loginButtonPressed();
                            }
                        }
                    }

                    BusyIndicator {
                        objectName: "loginProgress"
                        anchors.centerIn: parent
                        visible: loginState.isLoading
                        running: visible
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    // The shop list replaces this page once the frame of the accepted login is out.
    Connections {
        target: page.Window.window
        enabled: !page.routed && loginState.nextPage.toString().length > 0
        function onFrameSwapped() {
            page.routed = true;
            Navigator.replace(loginState.nextPage);
        }
    }

    Connections {
        target: loginState
        function onNextPageChanged() {
            if (page.Window.window)
                page.Window.window.update();
        }
    }
}
