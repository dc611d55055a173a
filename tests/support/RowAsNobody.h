#pragma once
// A row whose promise root would pass by its privileges runs again as `nobody`: the test program
// starts a copy of itself, under that user, with only the current row. The copy and the programs it
// starts lie in a folder open to all, since the build tree may lie where only its owner can enter.
#include <QString>
#include <QStringList>

namespace kelmora::test {

// Runs the current test function with the current row in a copy of this program as `nobody`, with
// copies of `companions` (programs the row starts) beside it. "" when the row passed there; else
// what went wrong, with the copy's output.
QString runRowAsNobody(const QStringList& companions = {});

// The program a row starts, built at `builtPath`: its copy when the row runs as such a copy.
QString companionProgram(const QString& builtPath);

} // namespace kelmora::test
