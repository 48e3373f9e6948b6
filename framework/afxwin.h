#pragma once
// The application framework in one include: windows and dialogs with message tables, the field
// exchange, texts and times, the application object and its message boxes.

#include "framework/afxdefs.h"
#include "framework/cdialog.h"
#include "framework/controls.h"
#include "framework/cstring.h"
#include "framework/ctime.h"
#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "framework/dataexchange.h"
#include "framework/dialogmanager.h"
#include "framework/msgmap.h"
#include "framework/resources.h"
#include "framework/windowsystem.h"
