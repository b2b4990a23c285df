#pragma once

#include <QString>
#include <vector>

namespace lumo::report {

struct Bar {
    double x = 0;  // from the first bar's left edge, mm
    double width = 0;
};

struct BarcodeBars {
    std::vector<Bar> bars;
    double width = 0;  // from the first bar's left edge to the last bar's right edge, mm
};

// Interleaved 2 of 5 bars of a digit string of even length. Throws ReportError otherwise, since a
// slip with a code that does not match its data must never be printed.
BarcodeBars encodeI2of5(const QString& digits, double narrow, double ratio);

}  // namespace lumo::report
