#pragma once
// The two services of the system the main window asks for by name: the system's language
// (first start) and starting a program (the help viewer, the program itself after a
// language switch). Kept apart from the window units, whose headers declare the class
// library's message box constants.

// Whether the primary language of the system's default language is Chinese.
bool SystemLanguageIsChinese();
// Starts a command line shown normally; whether it started is not asked.
void StartCommand(const char* commandLine);
