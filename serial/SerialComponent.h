#pragma once
// The little of a class-library component that the serial component needs without a GUI:
// its owner, name and tag. The owner is the form the component sits on (or nullptr); the
// component does not reach into it.
#include "vcl/core/AnsiString.h"

class TComponent;

class TSerialComponent {
public:
    explicit TSerialComponent(TComponent* AOwner) : Owner(AOwner) {}
    TSerialComponent(const TSerialComponent&) = delete;
    TSerialComponent& operator=(const TSerialComponent&) = delete;
    virtual ~TSerialComponent() = default;

    TComponent* const Owner;
    AnsiString Name;
    int Tag = 0;
};
