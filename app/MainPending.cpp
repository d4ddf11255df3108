// Routines of the main window that the setting dialogs and test mode fill in. Each does
// nothing until its piece lands; none claims a result it has not produced.
#include "Main.h"
#include "serial/TComm.h"
