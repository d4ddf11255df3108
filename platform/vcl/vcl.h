#pragma once
// The non-visual class library in one include.
#include "vcl/core/AnsiString.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/core/MessageHook.h"
