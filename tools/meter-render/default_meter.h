#pragma once
#include <string_view>

// The stored description of the demonstration form's Meter1: the meter meter-render draws
// when no --form is given.
extern const std::string_view DefaultMeterDescription;
