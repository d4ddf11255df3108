#pragma once
// Screenshots of forms, offscreen: the form is laid out and painted as it would be shown
// (with its menu bar), without needing a display.
#include "vcl/gui/Forms.h"

// Renders the form (shown or not) into a PNG file; false when the file cannot be written.
bool SaveFormToPng(TCustomForm* form, const AnsiString& path);
// Reads a form file into a plain TForm (handlers not bound, classes of the program that the
// loader does not know read as TForm/TDataModule) and renders it.
bool RenderFormFileToPng(const AnsiString& formFile, const AnsiString& pngPath);
