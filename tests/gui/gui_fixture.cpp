/*
 * Wires the test application's ID_HELP command to OnHelp through its message map.
 */
#include "tests/gui/gui_fixture.h"

namespace guitest {

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

}  // namespace guitest
