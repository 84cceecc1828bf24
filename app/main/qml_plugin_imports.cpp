#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeltPos_ConstantsPlugin)
Q_IMPORT_QML_PLUGIN(VeltPos_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(VeltPos_MainPlugin)

// Called at start so that this file, and the imports above, are linked in.
void importApplicationQmlModules() {}
