// posdesk: the till's program. Opens the main window around the engine, which runs the application
// library from the "data" folder beside this program.
#include "engine_window.h"
#include "project_description.h"

int main(int argc, char** argv)
{
    EngineWindow window(MakeProjectDescription("data", EntryPointArguments(argc, argv)));
    if (!window.Create("Velt Kestrun POS", LogicalRect{10, 10, 1280, 720})) {
        return 1;
    }
    return window.RunUntilClosed();
}
