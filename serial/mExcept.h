#pragma once
// The serial component's own exception: a message and nothing else.
#include "vcl/core/Exceptions.h"

class mExcept : public Exception {
public:
    using Exception::Exception;
};
