#include "engine/input/InputNames.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace ec {
namespace {

struct KeyName {
    const char* name;
    Key key;
};

// Keys named by more than one character; one-character names are the characters themselves.
const KeyName kKeyNames[] = {
    {"Return", Key::Return},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Space", Key::Space},
    {"CapsLock", Key::CapsLock},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
    {"PrintScreen", Key::PrintScreen},
    {"ScrollLock", Key::ScrollLock},
    {"Pause", Key::Pause},
    {"Insert", Key::Insert},
    {"Home", Key::Home},
    {"PageUp", Key::PageUp},
    {"Delete", Key::Delete},
    {"End", Key::End},
    {"PageDown", Key::PageDown},
    {"Right", Key::Right},
    {"Left", Key::Left},
    {"Down", Key::Down},
    {"Up", Key::Up},
    {"Numlock", Key::NumLock},
    {"Keypad /", Key::KeypadDivide},
    {"Keypad *", Key::KeypadMultiply},
    {"Keypad -", Key::KeypadMinus},
    {"Keypad +", Key::KeypadPlus},
    {"Keypad Enter", Key::KeypadEnter},
    {"Keypad 1", Key::Keypad1},
    {"Keypad 2", Key::Keypad2},
    {"Keypad 3", Key::Keypad3},
    {"Keypad 4", Key::Keypad4},
    {"Keypad 5", Key::Keypad5},
    {"Keypad 6", Key::Keypad6},
    {"Keypad 7", Key::Keypad7},
    {"Keypad 8", Key::Keypad8},
    {"Keypad 9", Key::Keypad9},
    {"Keypad 0", Key::Keypad0},
    {"Keypad .", Key::KeypadPeriod},
    {"Application", Key::Application},
    {"Power", NamedKey(102)},
    {"Keypad =", NamedKey(103)},
    {"F13", NamedKey(104)},
    {"F14", NamedKey(105)},
    {"F15", NamedKey(106)},
    {"F16", NamedKey(107)},
    {"F17", NamedKey(108)},
    {"F18", NamedKey(109)},
    {"F19", NamedKey(110)},
    {"F20", NamedKey(111)},
    {"F21", NamedKey(112)},
    {"F22", NamedKey(113)},
    {"F23", NamedKey(114)},
    {"F24", NamedKey(115)},
    {"Execute", NamedKey(116)},
    {"Help", NamedKey(117)},
    {"Menu", NamedKey(118)},
    {"Select", NamedKey(119)},
    {"Stop", NamedKey(120)},
    {"Again", NamedKey(121)},
    {"Undo", NamedKey(122)},
    {"Cut", NamedKey(123)},
    {"Copy", NamedKey(124)},
    {"Paste", NamedKey(125)},
    {"Find", NamedKey(126)},
    {"Mute", NamedKey(127)},
    {"VolumeUp", NamedKey(128)},
    {"VolumeDown", NamedKey(129)},
    {"Keypad ,", NamedKey(133)},
    {"Keypad = (AS400)", NamedKey(134)},
    {"AltErase", NamedKey(153)},
    {"SysReq", NamedKey(154)},
    {"Cancel", NamedKey(155)},
    {"Clear", NamedKey(156)},
    {"Prior", NamedKey(157)},
    {"Separator", NamedKey(159)},
    {"Out", NamedKey(160)},
    {"Oper", NamedKey(161)},
    {"Clear / Again", NamedKey(162)},
    {"CrSel", NamedKey(163)},
    {"ExSel", NamedKey(164)},
    {"Keypad 00", NamedKey(176)},
    {"Keypad 000", NamedKey(177)},
    {"ThousandsSeparator", NamedKey(178)},
    {"DecimalSeparator", NamedKey(179)},
    {"CurrencyUnit", NamedKey(180)},
    {"CurrencySubUnit", NamedKey(181)},
    {"Keypad (", NamedKey(182)},
    {"Keypad )", NamedKey(183)},
    {"Keypad {", NamedKey(184)},
    {"Keypad }", NamedKey(185)},
    {"Keypad Tab", NamedKey(186)},
    {"Keypad Backspace", NamedKey(187)},
    {"Keypad A", NamedKey(188)},
    {"Keypad B", NamedKey(189)},
    {"Keypad C", NamedKey(190)},
    {"Keypad D", NamedKey(191)},
    {"Keypad E", NamedKey(192)},
    {"Keypad F", NamedKey(193)},
    {"Keypad XOR", NamedKey(194)},
    {"Keypad ^", NamedKey(195)},
    {"Keypad %", NamedKey(196)},
    {"Keypad <", NamedKey(197)},
    {"Keypad >", NamedKey(198)},
    {"Keypad &", NamedKey(199)},
    {"Keypad &&", NamedKey(200)},
    {"Keypad |", NamedKey(201)},
    {"Keypad ||", NamedKey(202)},
    {"Keypad :", NamedKey(203)},
    {"Keypad #", NamedKey(204)},
    {"Keypad Space", NamedKey(205)},
    {"Keypad @", NamedKey(206)},
    {"Keypad !", NamedKey(207)},
    {"Keypad MemStore", NamedKey(208)},
    {"Keypad MemRecall", NamedKey(209)},
    {"Keypad MemClear", NamedKey(210)},
    {"Keypad MemAdd", NamedKey(211)},
    {"Keypad MemSubtract", NamedKey(212)},
    {"Keypad MemMultiply", NamedKey(213)},
    {"Keypad MemDivide", NamedKey(214)},
    {"Keypad +/-", NamedKey(215)},
    {"Keypad Clear", NamedKey(216)},
    {"Keypad ClearEntry", NamedKey(217)},
    {"Keypad Binary", NamedKey(218)},
    {"Keypad Octal", NamedKey(219)},
    {"Keypad Decimal", NamedKey(220)},
    {"Keypad Hexadecimal", NamedKey(221)},
    {"Left Ctrl", Key::LeftCtrl},
    {"Left Shift", Key::LeftShift},
    {"Left Alt", Key::LeftAlt},
    {"Left GUI", Key::LeftGui},
    {"Right Ctrl", Key::RightCtrl},
    {"Right Shift", Key::RightShift},
    {"Right Alt", Key::RightAlt},
    {"Right GUI", Key::RightGui},
    {"ModeSwitch", NamedKey(257)},
    {"AudioNext", NamedKey(258)},
    {"AudioPrev", NamedKey(259)},
    {"AudioStop", NamedKey(260)},
    {"AudioPlay", NamedKey(261)},
    {"AudioMute", NamedKey(262)},
    {"MediaSelect", NamedKey(263)},
    {"WWW", NamedKey(264)},
    {"Mail", NamedKey(265)},
    {"Calculator", NamedKey(266)},
    {"Computer", NamedKey(267)},
    {"AC Search", NamedKey(268)},
    {"AC Home", NamedKey(269)},
    {"AC Back", NamedKey(270)},
    {"AC Forward", NamedKey(271)},
    {"AC Stop", NamedKey(272)},
    {"AC Refresh", NamedKey(273)},
    {"AC Bookmarks", NamedKey(274)},
    {"BrightnessDown", NamedKey(275)},
    {"BrightnessUp", NamedKey(276)},
    {"DisplaySwitch", NamedKey(277)},
    {"KBDIllumToggle", NamedKey(278)},
    {"KBDIllumDown", NamedKey(279)},
    {"KBDIllumUp", NamedKey(280)},
    {"Eject", NamedKey(281)},
    {"Sleep", NamedKey(282)},
    {"App1", NamedKey(283)},
    {"App2", NamedKey(284)},
    {"AudioRewind", NamedKey(285)},
    {"AudioFastForward", NamedKey(286)},
    {"SoftLeft", NamedKey(287)},
    {"SoftRight", NamedKey(288)},
    {"Call", NamedKey(289)},
    {"EndCall", NamedKey(290)},
};

const char* const kPadButtonNames[] = {"a",
                                       "b",
                                       "x",
                                       "y",
                                       "back",
                                       "guide",
                                       "start",
                                       "leftstick",
                                       "rightstick",
                                       "leftshoulder",
                                       "rightshoulder",
                                       "dpup",
                                       "dpdown",
                                       "dpleft",
                                       "dpright",
                                       "misc1",
                                       "paddle1",
                                       "paddle2",
                                       "paddle3",
                                       "paddle4",
                                       "touchpad"};
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));

const char* const kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(PadAxis::Count));

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& text, const char* name) {
    std::size_t i = 0;
    for (; i < text.size() && name[i]; ++i)
        if (Lower(text[i]) != Lower(name[i])) return false;
    return i == text.size() && !name[i];
}

// The code point of a text that is exactly one UTF-8 character, or 0.
std::uint32_t SingleCharacter(const std::string& text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() != length) return 0;
    if (length == 1) return lead;
    std::uint32_t code = lead & (0x3Fu >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    return code;
}

// The place of `text` in `names`, or N.
template <std::size_t N>
std::size_t Find(const char* const (&names)[N], const std::string& text) {
    std::size_t i = 0;
    while (i < N && !SameIgnoringCase(text, names[i])) ++i;
    return i;
}

}  // namespace

Key InputNames::KeyNamed(const std::string& name) {
    if (const std::uint32_t character = SingleCharacter(name))
        return static_cast<Key>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
    for (const KeyName& entry : kKeyNames)
        if (SameIgnoringCase(name, entry.name)) return entry.key;
    throw std::invalid_argument("unknown key name \"" + name + "\"");
}

PadButton InputNames::PadButtonNamed(const std::string& name) {
    const std::size_t found = Find(kPadButtonNames, name);
    if (found == std::size(kPadButtonNames))
        throw std::invalid_argument("unknown pad button name \"" + name + "\"");
    return static_cast<PadButton>(found);
}

PadAxis InputNames::PadAxisNamed(const std::string& name) {
    const bool hasSign = !name.empty() && (name[0] == '+' || name[0] == '-');
    const std::size_t found = Find(kPadAxisNames, hasSign ? name.substr(1) : name);
    if (found == std::size(kPadAxisNames))
        throw std::invalid_argument("unknown pad axis name \"" + name + "\"");
    return static_cast<PadAxis>(found);
}

}  // namespace ec
