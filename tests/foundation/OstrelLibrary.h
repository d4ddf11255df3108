#pragma once
// libOstrel.so loaded as the program loads it: by path, each export bound by its name.
#include <gtest/gtest.h>

#include "utillib/Ostrel.h"
#include "win32/Module.h"

class OstrelLibrary {
public:
    static HMODULE Handle() {
        static HMODULE module = LoadLibraryA(QX_OSTREL_PATH);
        return module;
    }
    // The export of that name as a pointer of its declared type; nullptr when missing.
    template <class Fn>
    static Fn Bind(const char* name) {
        return Handle() ? reinterpret_cast<Fn>(GetProcAddress(Handle(), name)) : nullptr;
    }
};

// Binds an export by the name it is declared with, failing the test when it is missing.
#define OSTREL(name)                                                          \
    ([]() {                                                                   \
        static auto fn = OstrelLibrary::Bind<decltype(&::name)>(#name);       \
        if (!fn) throw std::runtime_error("libOstrel.so lacks " #name);       \
        return fn;                                                            \
    }())
