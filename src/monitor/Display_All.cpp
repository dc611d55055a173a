/*
 * Turns the two display records into picture names, one per display image, and stores them in the
 * monitor state's picture sets. DisplayDrawingSteps pairs each image with the picture name built
 * from one field of a record. DrawDisplays walks those pairs for both drawn records, stopping at
 * the first name with no bitmap, and then signals displaysDrawn. ClearDisplaySet writes fixed
 * blank names instead, and FormatDisplayRowText renders a row's six cells and separators as log
 * text. CopyAndDrawDisplays is the usual entry: it copies the work records to the drawn records
 * before drawing.
 */
#include "monitor/Display_All.h"

#include "resources/Bitmaps.h"

namespace kelmora {

namespace {

// Joins the prefix and the decimal value, e.g. ("image_kp_", 1) gives "image_kp_1".
QString byteName(const char* prefix, int value) {
    return QString::fromLatin1(prefix) + QString::number(value);
}

} // namespace

// Builds 30 steps. Seven single images come first. Then, for each cell index 0 to 5, the upper and
// lower characters follow, with the four separator images added only for indexes 0 and 1. The
// three string fields come last and are appended as they stand, not as numbers.
QList<std::pair<DisplayImage, QString>> DisplayDrawingSteps(const DisplayState& d) {
    QList<std::pair<DisplayImage, QString>> steps;
    steps.reserve(kDisplayImages);
    steps.append({image_str_AU, byteName("image_au_", d.AU)});
    steps.append({image_str_OnOff, byteName("image_onoff_", d.OnOff)});
    steps.append({image_Group, byteName("image_group_", d.Group)});
    steps.append({image_CountDir, byteName("image_countdir_", d.CountDir)});
    steps.append({image_str_KP, byteName("image_kp_", d.KP)});
    steps.append({image_str_RangeMode, byteName("image_rangemode_", d.RangeMode)});
    steps.append({image_TimerMode, byteName("image_timermode_", d.TimerMode)});
    for (int i = 0; i < 6; ++i) {
        if (i < 2) {
            // The point cells use the same three-dot pictures as the point-or-colon cells.
            steps.append({DisplayImage(image_DPCol_A0 + i), byteName("image_dpcol_", d.DPColA[size_t(i)])});
            steps.append({DisplayImage(image_DPCol_B0 + i), byteName("image_dpcol_", d.DPColB[size_t(i)])});
            steps.append({DisplayImage(image_DP_A0 + i), byteName("image_dpcol_", d.DPA[size_t(i)])});
            steps.append({DisplayImage(image_DP_B0 + i), byteName("image_dpcol_", d.DPB[size_t(i)])});
        }
        steps.append({DisplayImage(image_char_A0 + i), byteName("image_", d.CharA[size_t(i)])});
        steps.append({DisplayImage(image_char_B0 + i), byteName("image_", d.CharB[size_t(i)])});
    }
    steps.append({image_T_B, QStringLiteral("image_t_b_") + d.TB});
    steps.append({image_char_sp_B, QStringLiteral("image_") + d.CharSpB});
    steps.append({image_week, QStringLiteral("image_week_") + d.Week});
    return steps;
}

void DrawDisplays() {
    MonitorState& s = monitorState();
    const std::array<const DisplayState*, 2> records{&s.DrawnDisplay1, &s.DrawnDisplay2};
    bool stopped = false;
    // Once set 0 stops, set 1 is not drawn at all, so it keeps its earlier pictures.
    for (size_t set = 0; set < 2 && !stopped; ++set) {
        for (const auto& [image, name] : DisplayDrawingSteps(*records[set])) {
            if (!HasBitmap(name)) {
                stopped = true;
                break;
            }
            s.pictures[set][size_t(image)] = name;
        }
    }
    // The signal goes out even when drawing stopped early.
    emit monitorNews().displaysDrawn();
}

// Only the pictures change: the drawn records are left as they are, and no displaysDrawn signal is
// sent.
void ClearDisplaySet(int set) {
    if (set != 0 && set != 1)
        return;
    DisplaySetPictures& p = monitorState().pictures[size_t(set)];
    for (size_t i = 0; i < 2; ++i) {
        p[image_DPCol_A0 + i] = QStringLiteral("image_dpcol_0");
        p[image_DP_A0 + i] = QStringLiteral("image_dp_0");
        p[image_DPCol_B0 + i] = QStringLiteral("image_dpcol_0");
        p[image_DP_B0 + i] = QStringLiteral("image_dp_0");
    }
    for (size_t i = 0; i < 6; ++i) {
        p[image_char_A0 + i] = QStringLiteral("image_99");
        p[image_char_B0 + i] = QStringLiteral("image_99");
    }
    p[image_T_B] = QStringLiteral("image_t_b_0");
    p[image_char_sp_B] = QStringLiteral("image_99");
    p[image_str_AU] = QStringLiteral("image_au_0");
    p[image_str_OnOff] = QStringLiteral("image_onoff_2");
    p[image_week] = QStringLiteral("image_week_0000000");
    p[image_Group] = QStringLiteral("image_group_0");
    p[image_CountDir] = QStringLiteral("image_countdir_0");
    p[image_TimerMode] = QStringLiteral("image_timermode_0");
    p[image_str_KP] = QStringLiteral("image_kp_0");
    p[image_str_RangeMode] = QStringLiteral("image_rangemode_0");
}

void FormatDisplayRowText(QString& text, const std::array<quint8, 2>& separators,
                          const std::array<quint8, 2>& points, const std::array<quint8, 6>& cells) {
    const auto separator = [](quint8 code) {
        return code == 1 ? QStringLiteral(".") : code == 2 ? QStringLiteral(":") : QString();
    };
    const auto point = [](quint8 code) { return code == 1 ? QStringLiteral(".") : QString(); };
    const auto cell = [&cells](int i) { return QString::number(cells[size_t(i)]); };
    // When the first cell holds the minus code it becomes "-" with no leading space; otherwise a
    // space precedes its number. Example: cells {1,2,3,4,5,6}, separators {2,0}, points {0,1} give
    // " 1", "2", ":", "3", "4", "5", ".", "6", that is " 12:345.6".
    const QString first = cells[0] == kMinusCell ? QStringLiteral("-") : QLatin1Char(' ') + cell(0);
    text = first + cell(1) + separator(separators[0]) + cell(2) + point(points[0]) + cell(3) +
           separator(separators[1]) + cell(4) + point(points[1]) + cell(5);
}

QString UpperRowText(const DisplayState& d) {
    QString text;
    FormatDisplayRowText(text, d.DPColA, d.DPA, d.CharA);
    return text;
}

// Both copies come before DrawDisplays, which reads only the drawn records, so later edits to the
// work records do not show until the next copy.
void CopyAndDrawDisplays() {
    MonitorState& s = monitorState();
    s.DrawnDisplay1 = s.WorkDisplay1;
    s.DrawnDisplay2 = s.WorkDisplay2;
    DrawDisplays();
}

} // namespace kelmora
