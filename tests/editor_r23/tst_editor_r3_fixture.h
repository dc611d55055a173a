#pragma once
// The counter and tachometer panels on the scripted platform, their hooks recorded, every shared
// state reset before and after.
#include "editor_r23/Panels_R3.h"
#include "model/Declare_R2.h"
#include "model/Declare_R3.h"
#include "resources/StringTable.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <functional>

namespace kelmora::test {

struct R3PanelsFixture : Panels_R3::Owner {
    TestEnv env;
    bool changed = false; // the settings-changed request came
    QStringList pictures; // "A image_…" / "B image_…" in the order asked for
    QList<int> checkedModes;
    QString title; // txtCH_A as the panels set it
    QString focus;
    bool containerShown = false;
    bool channelA = false;
    QString tabB;                         // enabled (0/1) and bitmap of tab B as last set
    QMap<int, QString> modeItems;         // the captions of items 3 to 8
    std::function<void(int)> onCheckMode; // a test's own step after a check mark
    Panels_R3 panels{*this};

    void markChanged() override { changed = true; }
    void showR3Container() override { containerShown = true; }
    void checkMode(int mode) override {
        checkedModes << mode;
        if (onCheckMode)
            onCheckMode(mode);
    }
    void setTitle(const QString& t) override { title = t; }
    void setModeItemCaption(int mode, const QString& caption) override { modeItems[mode] = caption; }
    void setChannelB(bool enabled, const QString& bitmap) override {
        tabB = QString::number(enabled) + bitmap;
    }
    void pictureRequested(int channel, const QString& file) override {
        pictures << (channel == Panels_R3::kChannelA ? QStringLiteral("A ") : QStringLiteral("B ")) +
                        file.section(QLatin1Char('/'), -1);
    }
    void selectChannelA() override { channelA = true; }
    void setFocus(const QString& control) override { focus = control; }

    R3PanelsFixture() {
        resetAll();
        panels.SetDefaults_R3();
        panels.LoadCaptions_R3();
        forget();
    }
    ~R3PanelsFixture() { resetAll(); }
    R3PanelsFixture(const R3PanelsFixture&) = delete;
    R3PanelsFixture& operator=(const R3PanelsFixture&) = delete;

    static void resetAll() {
        resetR2Settings();
        resetR3Settings();
        resetR23State();
    }
    // What the hooks saw so far is forgotten.
    void forget() {
        changed = false;
        pictures.clear();
        checkedModes.clear();
        containerShown = false;
        channelA = false;
        tabB.clear();
    }
    void enterMode(int mode) {
        panels.FuncModeSelect_R3(mode);
        forget();
    }
    // Writes six captions into cells 0 to 5.
    static void setDigits(DigitLabelGroup& group, const QString& digits) {
        for (int cell = 0; cell < 6; ++cell)
            group.setCaption(cell, digits.mid(cell, 1));
    }
    // "1" or "0" per cell 0 to 6.
    static QString enabledCells(const DigitLabelGroup& group) {
        QString s;
        for (int cell = 0; cell < DigitLabelGroup::kCells; ++cell)
            s += group.isEnabled(cell) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    DropDown& list(const char* name) { return *panels.dropDown(QString::fromLatin1(name)); }
    DigitLabelGroup& group(const char* name) { return *panels.digitGroup(QString::fromLatin1(name)); }
};

} // namespace kelmora::test
