/*
 * Gives each kind of failure its own type while the text stays in one place, the base class. The
 * derived types only inherit its constructor, so a handler for Exception catches them all with
 * their message.
 */
#pragma once
// The class library's exception family.
#include <exception>
#include "vcl/core/AnsiString.h"

class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    virtual ~Exception() = default;
    // The pointer leads into Message and holds only while this object lives and Message stays
    // unchanged.
    const char* what() const noexcept override { return Message.c_str(); }
    // Message box text of the class library's default display.
    AnsiString Message;
};

class EConvertError : public Exception { public: using Exception::Exception; };
class EIniFileException : public Exception { public: using Exception::Exception; };
class ERegistryException : public Exception { public: using Exception::Exception; };
class EStringListError : public Exception { public: using Exception::Exception; };
class ERangeError : public Exception { public: using Exception::Exception; };
class EFOpenError : public Exception { public: using Exception::Exception; };
class EWriteError : public Exception { public: using Exception::Exception; };
class EReadError : public Exception { public: using Exception::Exception; };
