// Calls go down, news goes up: a folder of src/ includes only folders below it, and folders on one
// level never include each other. The simulated device stays below the editors.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Bottom to top; folders on one level share a number.
const QHash<QString, int>& levels() {
    static const QHash<QString, int> table{
        {QStringLiteral("platform"), 0},
        {QStringLiteral("resources"), 2},
        {QStringLiteral("model"), 4},
        {QStringLiteral("link"), 6},
        {QStringLiteral("editor_r1"), 8},
        {QStringLiteral("editor_r23"), 8},
        {QStringLiteral("files"), 10},
        {QStringLiteral("transfer"), 12},
        {QStringLiteral("monitor"), 14},
        {QStringLiteral("shell"), 16},
        {QStringLiteral("app"), 18},
        // The simulated device may use the link and what lies below it, nothing higher.
        {QStringLiteral("devsim"), 7},
    };
    return table;
}

struct Include {
    QString file;
    int line;
    QString target;
};

QList<Include> includesUnder(const QString& root) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QList<Include> found;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int n = 0;
        while (!f.atEnd()) {
            ++n;
            const QRegularExpressionMatch m = include.match(QString::fromUtf8(f.readLine()));
            if (m.hasMatch())
                found.append({path, n, m.captured(1)});
        }
    }
    return found;
}

// The folder a file of src/ or tools/ belongs to.
QString folderOf(const QString& path) {
    const QString rel = QDir(QStringLiteral(KELMORA_SOURCE_DIR)).relativeFilePath(path);
    const QStringList parts = rel.split(QLatin1Char('/'));
    if (parts.size() >= 3 && (parts[0] == QLatin1String("src") || parts[0] == QLatin1String("tools")))
        return parts[1];
    return QString();
}

// "" when the include keeps to the order, else why not.
QString violation(const QString& from, const QString& target) {
    const int slash = target.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString(); // a file of the same folder, or a generated one
    const QString to = target.left(slash);
    if (!levels().contains(to) || to == from)
        return QString();
    if (!levels().contains(from))
        return QStringLiteral("folder %1 has no place in the order").arg(from);
    const int a = levels().value(from);
    const int b = levels().value(to);
    if (b > a)
        return QStringLiteral("points up from %1 to %2").arg(from, to);
    if (b == a)
        return QStringLiteral("points sideways from %1 to %2").arg(from, to);
    return QString();
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("down") << "transfer"
                              << "editor_r1/frmModeSetting_R1.h" << true;
        QTest::newRow("same folder") << "shell"
                                     << "shell/frmMDI.h" << true;
        QTest::newRow("local") << "link"
                               << "Hex.h" << true;
        QTest::newRow("up") << "link"
                            << "shell/frmMDI.h" << false;
        QTest::newRow("sideways") << "editor_r1"
                                  << "editor_r23/frmModeSetting_R3.h" << false;
        QTest::newRow("devsim up") << "devsim"
                                   << "transfer/Upload.h" << false;
        QTest::newRow("devsim down") << "devsim"
                                     << "link/Module_CRC16.h" << true;
        QTest::newRow("model up") << "model"
                                  << "files/SaveFile_All.h" << false;
    }
    void rule() {
        QFETCH(QString, from);
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        QCOMPARE(violation(from, target).isEmpty(), allowed);
    }

    void everyIncludeKeepsTheOrder() {
        QStringList bad;
        int seen = 0;
        for (const QString& root : {QStringLiteral("src"), QStringLiteral("tools")}) {
            for (const Include& inc : includesUnder(QStringLiteral(KELMORA_SOURCE_DIR "/") + root)) {
                ++seen;
                const QString why = violation(folderOf(inc.file), inc.target);
                if (!why.isEmpty())
                    bad << QStringLiteral("%1:%2: #include \"%3\" %4")
                               .arg(inc.file)
                               .arg(inc.line)
                               .arg(inc.target, why);
            }
        }
        QVERIFY2(seen > 100, "the source tree was not found");
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // The settings-file code keeps one direction too: the encodings and the file input and output
    // below the layouts' builders and loaders, Open above them. A source file and its header count
    // as one.
    void filesFolderHasNoCircle() {
        QHash<QString, QSet<QString>> uses;
        for (const Include& inc : includesUnder(QStringLiteral(KELMORA_SOURCE_DIR "/src/files"))) {
            const QString from = QFileInfo(inc.file).completeBaseName();
            const bool sameFolder =
                !inc.target.contains(QLatin1Char('/')) || inc.target.startsWith(QLatin1String("files/"));
            const QString to = QFileInfo(inc.target).completeBaseName();
            if (sameFolder && to != from)
                uses[from].insert(to);
        }
        QVERIFY2(uses.contains(QStringLiteral("SaveSetting_R1")), "the files folder was not found");
        QStringList circles;
        for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
            // Breadth first from the file, each file reached with the way to it.
            QHash<QString, QString> wayTo;
            QStringList next(it.value().cbegin(), it.value().cend());
            for (const QString& file : next)
                wayTo.insert(file, it.key() + QStringLiteral(" -> ") + file);
            while (!next.isEmpty() && !wayTo.contains(it.key())) {
                const QString file = next.takeFirst();
                for (const QString& used : uses.value(file)) {
                    if (!wayTo.contains(used)) {
                        wayTo.insert(used, wayTo.value(file) + QStringLiteral(" -> ") + used);
                        next << used;
                    }
                }
            }
            if (wayTo.contains(it.key()))
                circles << wayTo.value(it.key());
        }
        QVERIFY2(circles.isEmpty(), qPrintable(circles.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
