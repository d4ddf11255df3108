/*
 * Declares buffer edits and checks, conversions between texts and numbers, and look-ups in INI
 * files, the registry and the network. C linkage keeps the names unmangled, which binding by name
 * relies on; it also rules out overloads and leaves parameter types out of the symbol, so a
 * signature and its Fn typedef must change together. Result codes are not uniform: ISHEX and
 * CharRange answer 0 for a pass, IsFloat answers 1.
 */
#pragma once
// The exports of libOstrel.so. The program never links against the library: it loads it
// by path and binds entry points by these names (see the Fn typedefs below).
#include <cstdio>

#include "vcl/core/AnsiString.h"

class TStrings;

extern "C" {
int TakeLineFromBuf(const char* source, int sourceLength, char* pattern, int patternLength, int count);
char* ReplaceChar(char* text, char from, char to);
int CharRange(const char* text, int length, char low, char high);
int ISHEX(const char* text);
void DQTFormat(const char* text, int textLength, char* key);
AnsiString FillStr(AnsiString text, AnsiString fill, int width, int mode);
// Gives at least two digits: 5 becomes "05" and 256 becomes "100".
AnsiString Deciml2Hex(int n);
int SingleHex2Dec(AnsiString digit);
AnsiString Dec2SingleHex(int n);
AnsiString FormatFloat(AnsiString text, int intDigits, int fracDigits);
// A found address lives in a per-thread buffer that the thread's next successful call overwrites.
const char* GetMacAddress(const char* name);
const char* GetNameByAdd(const char* address);
const char* GetAddByName(const char* hostName);
long filesize(FILE* stream);
int H4L4TurnOver(int byte);
int int2BCD(int n);
int BCD2int(int byte);
int OddEvenDigitTurnover(char* buffer, int length);
int IsFloat(const char* text, int length);
void StrInsert(char* destination, int destLength, const char* source, int sourceLength, int position, int mode);
void TurnOverStr(char* buffer, int length, int start);
void EnCode(char* buffer, int length);
void DeCode(char* buffer, int length);
int WriteRegistry(int root, AnsiString key, AnsiString section, AnsiString ident, AnsiString value);
// An empty argument gives the text "1"; a missing key or value gives the empty text.
AnsiString ReadRegistry(int root, AnsiString key, AnsiString section, AnsiString ident);
bool DelRegistry(int root, AnsiString key);
AnsiString GetCfgValueBySN(AnsiString fileName, int index, AnsiString section);
void GetCfgItems(AnsiString fileName, AnsiString section, TStrings* list);
void R_WIniFile(const char* fileName, const char* section, const char* key, char* value, int mode, int valueSize);
AnsiString HexRandom(int n);
long double S2Double(AnsiString text);
char GetDecimal();
}

// Entry point types of the six exports the program binds.
using TakeLineFromBufFn = int (*)(const char*, int, char*, int, int);
using CharRangeFn = int (*)(const char*, int, char, char);
using DQTFormatFn = void (*)(const char*, int, char*);
using R_WIniFileFn = void (*)(const char*, const char*, const char*, char*, int, int);
using S2DoubleFn = long double (*)(AnsiString);
using GetDecimalFn = char (*)();
