#pragma once
// What the editors' Download and Compare commands share before their job starts.

namespace kelmora {

// The slave address must be one the line can carry; when it is not, panel 4 and a message say so
// and the command ends. False when refused.
bool deviceIdAccepted();

} // namespace kelmora
