#pragma once
// The R1 register images and the routines that compile the R1 settings (the settings bytes of
// r1() and the editor's digit groups) into them. A compile routine returns false when a value
// cannot be encoded (a cell that is not a digit); the images are then not to be sent.
#include "transfer/RegisterImage.h"

#include <QString>
#include <memory>
#include <optional>

namespace kelmora {

class R1ValueSource;

struct R1Images {
    RegisterImage TimerAImage_R1{0x45A, 0x49B, 255, false};
    RegisterImage CounterBImage_R1{0x54C, 0x565, 255, false};
    RegisterImage TachoB1Image_R1{0x612, 0x629, 255, false};
    RegisterImage TachoB2Image_R1{0x54C, 0x565, 255, false};
    RegisterImage TwoStageImage_R1{0x630, 0x645, 255, false};
    RegisterImage CounterPairImage_R1{0x670, 0x67B, 255, false};
    RegisterImage TachoPairImage_R1{0x690, 0x695, 255, false};
};

R1Images& r1Images();
void resetR1Images();

// The digit groups the R1 jobs read: the override of transferHooks(), else the loaded editor;
// nullptr when there is neither.
std::shared_ptr<const R1ValueSource> JobR1Values();

// Encoders: each writes and flags its target bytes from a value text; false when it does not encode.
// Counter targets: 0 channel-B counter, 1 tachometer, 2 second counter of a counter pair.
// The register pair that holds a counter's set value in an input mode (up-counting modes 0x556,
// down-counting 0x55A); nothing for a mode the device does not have.
std::optional<int> CounterSetValueAddress_R1(int inputMode);

bool EncodeTimerSetValueA_R1(const QString& text);
bool EncodeOutputTimeA_R1(const QString& text);
bool EncodeCounterSetValue_R1(int target, int decimalPoint, const QString& text);
bool EncodeTimeValueB_R1(int target, const QString& text);
bool EncodePrescale_R1(int target, const QString& text);
bool EncodeTwoStageSetValues_R1(const QString& stage1, const QString& stage2);
bool EncodeTwoStageOutputTimes_R1(const QString& stage1, const QString& stage2);
bool EncodeCounterPairSetValue_R1(const QString& text);
bool EncodeCounterPairOutputTime_R1(const QString& text);
bool EncodeTachometerPairSetValueA_R1(const QString& text);

// The eight compile routines. Each resets its images first.
bool CompileTimerA_R1(const R1ValueSource& values);
bool CompileCounterB_R1(const R1ValueSource& values);
bool CompileTachometerB_R1(const R1ValueSource& values);
bool CompileTwoStageTimer_R1(const R1ValueSource& values);
bool CompileCounterPairFirst_R1(const R1ValueSource& values);
bool CompileCounterPairSecond_R1(const R1ValueSource& values);
bool CompileTachometerPairA_R1(const R1ValueSource& values);
bool CompileTachometerPairB_R1(const R1ValueSource& values);

} // namespace kelmora
