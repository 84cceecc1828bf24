import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A page's title bar on the primary colour: its title, arrows and text buttons all take the bar's
// light foreground.
ToolBar {
    Material.foreground: "white"
}
