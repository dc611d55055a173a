#pragma once
// The configuration reads of a monitor start as tables, one row a read in the device's order. A row
// reads its registers, keeps the value in a device-configuration variable where the tick needs it
// and adds its line to the information texts.
#include "monitor/MonitorState.h"

#include <QString>
#include <optional>
#include <span>

namespace kelmora::monitor {

// How a one-register reply becomes the row's value: the low byte read as hexadecimal, or its two
// characters read as a decimal number up to the first that is no digit (0A gives 0, 1C gives 1).
enum class Value { Byte, Digit };

// The information text a row writes to.
enum class To { A, B, Both };

// Whether a Stop is looked for before the row's read.
enum class StopTest { Before, None };

// What a row's text is made from: the reply, the value and the state with the rows read so far.
struct RowRead {
    const QString& reply;
    int value;
    const MonitorState& state;
};

// A row's text; an empty optional adds no line.
using MaybeText = std::optional<QString>;
using RowText = MaybeText (*)(const RowRead&);

struct ReadRow {
    int address;
    int count; // registers
    Value value;
    quint8 MonitorState::*keep; // the variable that keeps the value; nullptr: none
    To to;
    int caption;  // the label of a labelled line; 0: the text stands as it is
    RowText text; // nullptr: no text
    StopTest stopTest = StopTest::Before;
};

struct StartTexts {
    QString a, b;
};

// Reads the rows in order; false at the first failed read, or when the running flag is found clear
// before a read (a Stop during the start): nothing after it is read or kept.
bool readRows(std::span<const ReadRow> rows, StartTexts& texts);

// Texts several start routines show: the value in decimal; "NPN" for 0, else "PNP".
MaybeText numberText(const RowRead& r);
MaybeText npnPnpRowText(const RowRead& r);
QString npnPnpText(int value);

} // namespace kelmora::monitor
