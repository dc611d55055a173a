#pragma once
// The message that names the first setting a compare found different, from its device address.
#include <QString>
#include <QtGlobal>

namespace kelmora {

// The setting's name at a device byte address of an R1 device, or "ADD:<hex>  Unknow".
QString CompareDifferenceName_R1(qint32 address);
// The same for the map shared by R2, R3 and R4 devices.
QString CompareDifferenceName_R23(qint32 address);

// "Program different :" and the name, OK button, exclamation icon, titled "Compare".
void ShowCompareDifference_R1(qint32 address);
void ShowCompareDifference_R23(qint32 address);

} // namespace kelmora
