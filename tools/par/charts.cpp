// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "par/game_choices.h"

namespace kivra::par {
namespace {

// The font list is written once as a raw attribute on the svg root, so every text element in both
// charts inherits it without naming a font itself.
constexpr const char* kFont = "font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\"";

// Formats one number through snprintf into a 64-character buffer and returns it as a string; the
// callers pass fixed-decimal formats so coordinates stay short, such as 12.3456 with "%.1f" giving
// "12.3".
std::string fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Replaces the four characters that would end an attribute value or open markup with their XML
// entities; every caller-supplied title and label passes through here before it is written.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Opens a chart: the XML prologue, the svg root with width and height equal to its viewBox so one
// user unit is one pixel, a white background and the title both as the document title and as a
// bold heading centred at y 26. Each writer must end with its own closing svg tag.
void begin(std::ostream& out, int width, int height, const std::string& title) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" " << kFont << " font-size=\"12\">\n"
        << "<title>" << escape(title) << "</title>\n"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << width / 2 << "\" y=\"26\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">"
        << escape(title) << "</text>\n";
}

// The anchor sets start, middle or end alignment; `extra` is pasted raw inside the tag, so it must
// begin with a space and hold whole attributes.
void text(std::ostream& out, double x, double y, const std::string& s, const char* anchor = "start",
          const std::string& extra = "") {
    out << "<text x=\"" << fmt("%.1f", x) << "\" y=\"" << fmt("%.1f", y) << "\" text-anchor=\"" << anchor << "\"" << extra
        << ">" << escape(s) << "</text>\n";
}

// Coordinates go out with two decimals; `fill` and `extra` are written unescaped, so they must be
// colours and attributes already.
void rect(std::ostream& out, double x, double y, double w, double h, const std::string& fill, const std::string& extra = "") {
    out << "<rect x=\"" << fmt("%.2f", x) << "\" y=\"" << fmt("%.2f", y) << "\" width=\"" << fmt("%.2f", w)
        << "\" height=\"" << fmt("%.2f", h) << "\" fill=\"" << fill << "\"" << extra << "/>\n";
}

// Same rules as rect: two decimals, and a raw stroke colour and `extra` attribute text.
void line(std::ostream& out, double x1, double y1, double x2, double y2, const std::string& stroke,
          const std::string& extra = "") {
    out << "<line x1=\"" << fmt("%.2f", x1) << "\" y1=\"" << fmt("%.2f", y1) << "\" x2=\"" << fmt("%.2f", x2)
        << "\" y2=\"" << fmt("%.2f", y2) << "\" stroke=\"" << stroke << "\"" << extra << "/>\n";
}

// Blue for mode 4, green for mode 3 and red for any other mode; the RTP bars and their legend both
// call this, so their colours match.
const char* modeColour(int mode) {
    switch (mode) {
        case 4: return "#2f6ca3";
        case 3: return "#3e8e3a";
        default: return "#b8402f";
    }
}

}  // namespace

// Label of one histogram bin: bin 0 is no win, bin 1 is up to the first bound, the last bin is
// above the last bound. Bounds are in tenths of a stake, so 20 tenths prints "2" and 5 tenths
// prints "0.5".
std::string winBinLabel(int bin) {
    auto stakes = [](std::uint64_t tenths) {
        return tenths % 10 == 0 ? std::to_string(tenths / 10) : "0." + std::to_string(tenths);
    };
    if (bin <= 0) return "0";
    if (bin == 1) return "\u2264 " + stakes(kWinBinTenths[0]);
    if (bin >= kWinBins - 1) return "> " + stakes(kWinBinTenths.back());
    // A middle bin b runs from bound b - 2 to bound b - 1: bin 2 is kWinBinTenths[0] to
    // kWinBinTenths[1], joined by an en dash.
    return stakes(kWinBinTenths[bin - 2]) + "\u2013" + stakes(kWinBinTenths[bin - 1]);
}

// A log-scale histogram with two bars per win bin, the paid spin alone beside the games with the
// feature, on the same chance-per-paid-game axis.
void writeWinDistributionSvg(std::ostream& out, const WinDistributionChart& c) {
    constexpr int kWidth = 860, kHeight = 480;
    constexpr double left = 86, right = 20, top = 70, bottom = 96;
    const double plotW = kWidth - left - right, plotH = kHeight - top - bottom;
    // The decades the chances span, from the smallest one shown to 1.
    double smallest = 1;
    for (int b = 0; b < kWinBins; ++b)
        for (double p : {c.paidSpin[b], c.feature[b]})
            if (p > 0) smallest = std::min(smallest, p);
    // The bottom decade is the floor of the smallest chance's log, clamped at -12: a smallest
    // chance of 3e-7 has log -6.52, so the axis runs from 10^-7 to 1.
    const int lowest = std::max(-12, static_cast<int>(std::floor(std::log10(smallest))));
    // Chance 1 sits at the top of the plot and 10^lowest at its bottom; with lowest -7, a chance
    // of 1e-3 lands 3/7 of the way down.
    auto y = [&](double p) { return top + plotH * (0 - std::log10(p)) / (0 - lowest); };

    begin(out, kWidth, kHeight, c.title);
    // Decade lines and their labels.
    for (int d = lowest; d <= 0; ++d) {
        const double yy = y(std::pow(10.0, d));
        line(out, left, yy, left + plotW, yy, d == lowest ? "#444444" : "#dddddd");
        out << "<text x=\"" << left - 8 << "\" y=\"" << fmt("%.1f", yy + 4) << "\" text-anchor=\"end\">";
        if (d == 0) {
            out << "1";
        } else {
            out << "10<tspan dy=\"-6\" font-size=\"9\">" << (d < 0 ? "\u2212" : "") << std::abs(d) << "</tspan>";
        }
        out << "</text>\n";
    }
    line(out, left, top, left, top + plotH, "#444444");
    // Each bin gets an equal slot; a bar is 38% of the slot, capped at 16, so the pair plus its
    // 2-unit gap fits inside.
    const double slot = plotW / kWinBins, bar = std::min(16.0, slot * 0.38);
    for (int b = 0; b < kWinBins; ++b) {
        const double x = left + slot * b + slot / 2;
        const std::array<double, 2> values = {c.paidSpin[b], c.feature[b]};
        const std::array<const char*, 2> colours = {"#2f6ca3", "#e07b22"};
        for (int k = 0; k < 2; ++k) {
            // A chance of 0 has no logarithm, so that bar is simply left out.
            if (values[k] <= 0) continue;
            // Chances below the clamped bottom decade are raised to it, which puts them on the
            // axis with zero height instead of below the plot.
            const double p = std::max(values[k], std::pow(10.0, lowest));
            // The paid-spin bar (k 0) ends 1 unit left of the slot centre and the feature bar (k
            // 1) starts 1 unit right of it.
            const double x0 = x - bar - 1 + k * (bar + 2);
            rect(out, x0, y(p), bar, top + plotH - y(p), colours[k]);
        }
        // Bin labels are rotated 40 degrees and end-anchored just right of the centre, so long
        // labels slope down-left beneath their own bars.
        out << "<text transform=\"translate(" << fmt("%.1f", x + 4) << "," << fmt("%.1f", top + plotH + 14)
            << ") rotate(-40)\" text-anchor=\"end\">" << escape(winBinLabel(b)) << "</text>\n";
    }
    text(out, left + plotW / 2, kHeight - 10, "the game's win, in stakes (bet x lines)", "middle");
    out << "<text transform=\"translate(20," << fmt("%.1f", top + plotH / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">chance per paid game (log scale)</text>\n";
    // The legend.
    const double lx = left + plotW - 330, ly = top - 24;
    // The legend sits above the plot, 330 units in from its right edge, one row per series.
    rect(out, lx, ly - 10, 12, 12, "#2f6ca3");
    text(out, lx + 18, ly, c.paidSpinLabel);
    rect(out, lx, ly + 6, 12, 12, "#e07b22");
    text(out, lx + 18, ly + 16, c.featureLabel);
    out << "</svg>\n";
}

// Stacked bars of exact return per lines choice and mode, the paid-spin part solid and the
// free-spin part translucent on top, with a dot and whisker wherever a simulated figure exists.
void writeRtpSvg(std::ostream& out, const std::string& title, const std::vector<RtpBar>& bars) {
    constexpr int kWidth = 860, kHeight = 500;
    constexpr double left = 70, right = 20, top = 92, bottom = 60;
    const double plotW = kWidth - left - right, plotH = kHeight - top - bottom;
    // Starting from 1 keeps the 100% line on the axis; simulated upper bounds count too, so no
    // whisker runs off the top.
    double most = 1;
    for (const RtpBar& b : bars) most = std::max({most, b.baseRtp + b.featureRtp, b.simulated ? b.high : 0.0});
    // Grid steps are 50 points above 200%, else 20; the ceiling rounds up to a step, so a highest
    // value of 1.07 gives step 0.2 and ceiling 1.2.
    const double step = most > 2 ? 0.5 : 0.2;
    const double ceiling = std::ceil(most / step) * step;
    auto y = [&](double v) { return top + plotH * (1 - v / ceiling); };

    begin(out, kWidth, kHeight, title);
    // The small tolerance keeps the last grid line when repeated additions of 0.2 land just past
    // the ceiling through rounding.
    for (double v = 0; v <= ceiling + 1e-9; v += step) {
        line(out, left, y(v), left + plotW, y(v), v == 0 ? "#444444" : "#dddddd");
        text(out, left - 8, y(v) + 4, fmt("%.0f%%", 100 * v), "end");
    }
    // A dashed line at exactly 100% marks the return of the stakes.
    line(out, left, y(1), left + plotW, y(1), "#555555", " stroke-dasharray=\"6 4\"");
    // Groups by lines choice, a bar per mode within each.
    std::vector<int> lineChoices, modes;
    // Groups and modes keep the order in which they first appear in `bars`, so the caller's
    // ordering sets the layout.
    for (const RtpBar& b : bars) {
        if (std::find(lineChoices.begin(), lineChoices.end(), b.lines) == lineChoices.end()) lineChoices.push_back(b.lines);
        if (std::find(modes.begin(), modes.end(), b.mode) == modes.end()) modes.push_back(b.mode);
    }
    const double group = plotW / std::max<std::size_t>(1, lineChoices.size());
    // Bars share 80% of a group's width among the modes, capped at 34; the max with 1 keeps widths
    // finite when there are no bars.
    const double bar = std::min(34.0, group * 0.8 / std::max<std::size_t>(1, modes.size()));
    for (const RtpBar& b : bars) {
        const auto gi = std::find(lineChoices.begin(), lineChoices.end(), b.lines) - lineChoices.begin();
        const auto mi = std::find(modes.begin(), modes.end(), b.mode) - modes.begin();
        // Bars are centred in their group: with 3 modes and bars of 34, the offsets (mi - 1.5) *
        // 38 + 2 give -55, -17 and 21, so the bars span -55 to 55 around the centre.
        const double x = left + group * gi + group / 2 + (mi - modes.size() / 2.0) * (bar + 4) + 2;
        const std::string colour = modeColour(b.mode);
        rect(out, x, y(b.baseRtp), bar, y(0) - y(b.baseRtp), colour);
        // The feature part stacks from the base value to the total at 45% opacity, in the mode's
        // own colour.
        rect(out, x, y(b.baseRtp + b.featureRtp), bar, y(b.baseRtp) - y(b.baseRtp + b.featureRtp), colour,
             " fill-opacity=\"0.45\"");
        // The exact total in percent is printed just above the bar.
        text(out, x + bar / 2, y(b.baseRtp + b.featureRtp) - 6, fmt("%.1f", 100 * (b.baseRtp + b.featureRtp)), "middle",
             " font-size=\"10\"");
        // The whisker runs from the simulated upper bound to the lower one, with a dot at the
        // simulated return.
        if (b.simulated) {
            const double cx = x + bar / 2;
            line(out, cx, y(b.high), cx, y(b.low), "#000000", " stroke-width=\"1.5\"");
            out << "<circle cx=\"" << fmt("%.2f", cx) << "\" cy=\"" << fmt("%.2f", y(b.simulatedRtp))
                << "\" r=\"2.6\" fill=\"#000000\"/>\n";
        }
    }
    // Group labels under the plot, singular for one line.
    for (std::size_t g = 0; g < lineChoices.size(); ++g)
        text(out, left + group * g + group / 2, top + plotH + 18,
             std::to_string(lineChoices[g]) + (lineChoices[g] == 1 ? " line" : " lines"), "middle");
    out << "<text transform=\"translate(18," << fmt("%.1f", top + plotH / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">return to player per paid game</text>\n";
    // The legend: the modes on one row, the marks on the next.
    double lx = left + 6;
    double ly = 48;
    for (int mode : modes) {
        rect(out, lx, ly - 10, 12, 12, modeColour(mode));
        const std::string name = std::to_string(mode) + " " + std::string(modeName(mode));
        text(out, lx + 17, ly, name);
        // Text width is not known when writing the SVG, so the next legend entry is placed by an
        // estimate of 7.2 units per character plus room for the swatch.
        lx += 34 + 7.2 * name.size();
    }
    lx = left + 6;
    ly += 18;
    rect(out, lx, ly - 10, 12, 12, "#777777");
    rect(out, lx + 12, ly - 10, 12, 12, "#777777", " fill-opacity=\"0.45\"");
    text(out, lx + 30, ly, "paid spins | free spins (exact)");
    lx += 230;
    out << "<circle cx=\"" << lx + 6 << "\" cy=\"" << ly - 4 << "\" r=\"2.6\" fill=\"#000000\"/>\n";
    line(out, lx + 6, ly - 11, lx + 6, ly + 3, "#000000", " stroke-width=\"1.5\"");
    text(out, lx + 14, ly, "simulated, 95% interval");
    lx += 190;
    line(out, lx, ly - 4, lx + 26, ly - 4, "#555555", " stroke-dasharray=\"6 4\"");
    text(out, lx + 32, ly, "100%: the stakes back");
    text(out, left + plotW / 2, kHeight - 14, "lines played (the figures are the same for every bet per line)", "middle");
    out << "</svg>\n";
}

}  // namespace kivra::par
