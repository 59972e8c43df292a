// The class library, as the program includes it.
#pragma once

#include <windows.h>

#include "owl/application.h"
#include "owl/button.h"
#include "owl/control.h"
#include "owl/dialog.h"
#include "owl/edit.h"
#include "owl/groupbox.h"
#include "owl/listbox.h"
#include "owl/mdiclient.h"
#include "owl/mdiframe.h"
#include "owl/message.h"
#include "owl/module.h"
#include "owl/radiobutton.h"
#include "owl/responsetable.h"
#include "owl/scroller.h"
#include "owl/static.h"
#include "owl/window.h"
#include "owl/windowsobject.h"
