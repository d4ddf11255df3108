#pragma once
// The class library's conversion and file helpers that the system uses.
#include "vcl/core/AnsiString.h"
#include "vcl/core/Exceptions.h"

// The user's decimal separator used by StrToFloat/FloatToStr. Starts from the
// user's setting (registry store, else the locale); code may change it.
char GetDecimalSeparator();
void SetDecimalSeparator(char c);

AnsiString IntToStr(long long value);
AnsiString IntToHex(long long value, int digits);
int StrToInt(const AnsiString& s);                 // EConvertError on bad text
int StrToIntDef(const AnsiString& s, int def);
bool TryStrToInt(const AnsiString& s, int& value);
double StrToFloat(const AnsiString& s);            // EConvertError on bad text
bool TryStrToFloat(const AnsiString& s, double& value);
AnsiString FloatToStr(double value);               // 15 significant digits, general form
AnsiString FormatFloat(const AnsiString& format, double value);  // '0', '#', '.' pictures
AnsiString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

AnsiString UpperCase(const AnsiString& s);
AnsiString LowerCase(const AnsiString& s);
AnsiString Trim(const AnsiString& s);
int CompareText(const AnsiString& a, const AnsiString& b);
bool SameText(const AnsiString& a, const AnsiString& b);

AnsiString GetCurrentDir();
bool SetCurrentDir(const AnsiString& dir);
AnsiString ExtractFilePath(const AnsiString& fileName);  // up to and including the last '\' or '/'
AnsiString ExtractFileName(const AnsiString& fileName);
AnsiString ExtractFileExt(const AnsiString& fileName);
AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& ext);
