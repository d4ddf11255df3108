#pragma once
// The class library's file queries, over the path resolver.
#include "vcl/core/AnsiString.h"

bool FileExists(const AnsiString& fileName);
