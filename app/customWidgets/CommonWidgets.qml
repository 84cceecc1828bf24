pragma Singleton
import QtQuick
import VeltPos.Constants

// The panels that stand for a loading or failed request, made inside `parent`. Screens may also
// declare ProgressPanel and ErrorPanel directly.
QtObject {
    readonly property Component progressbar: Component {
        ProgressPanel {}
    }
    readonly property Component errorMessage: Component {
        ErrorPanel {}
    }

    function showProgressbar(parent) {
        return progressbar.createObject(parent);
    }

    function showErrorMessage(parent, message) {
        return errorMessage.createObject(parent, { message: message ?? "" });
    }
}
