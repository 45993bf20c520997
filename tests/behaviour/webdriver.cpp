// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "webdriver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <model/shown.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Plays the quiz's page through a node process, sending one text line per command over one pipe
// and reading one line of reply from another. WebDriver turns a call into a command and parses
// what comes back, while DriverProcess below it owns the process, the pipes and the deadline. The
// reply to an input is a state, kept in m_state so that state() need not ask again; rectangles,
// images and lists are parsed and returned at once. Commands and replies must stay in step, since
// a reply carries no number that ties it to its command. A process that is still fit passes
// through spareDriver() from one window to the next.
extern char **environ;

namespace behaviour {

namespace {

// Cuts a line at each separator and keeps empty parts, so that a caller can check the count of
// fields. An empty line gives no parts at all, which is why callers test the size before they look
// at the first word.
std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(line);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    // std::getline gives nothing for the empty part after a last separator, so it is added here:
    // "a:" gives "a" and "". Without it a control with an empty caption would come out one field
    // short in made().
    if (!line.empty() && line.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

int number(const std::string &text)
{
    // std::stoi throws std::invalid_argument where there are no digits and std::out_of_range past
    // an int. Both become the runtime_error that the WebDriver constructor catches when a reused
    // browser answers badly.
    try {
        return std::stoi(text);
    } catch (const std::exception &) {
        throw std::runtime_error("web driver: not a number: " + text);
    }
}

const char *keyName(Key key)
{
    switch (key) {
    case Key::Up:
        return "Up";
    case Key::Down:
        return "Down";
    case Key::Left:
        return "Left";
    case Key::Right:
        return "Right";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::PageUp:
        return "PageUp";
    case Key::PageDown:
        return "PageDown";
    case Key::Space:
        return "Space";
    case Key::Return:
        return "Return";
    case Key::Tab:
        return "Tab";
    case Key::BackTab:
        break;
    }
    return "BackTab";
}

// Takes nine fields parted by tabs: the word "state", the rows, five numbers, the feedback and the
// focus. A different count or first word throws with the first 80 characters of the reply, so that
// a long one does not flood the message.
State parseState(const std::string &reply)
{
    const std::vector<std::string> fields = split(reply, '\t');
    if (fields.size() != 9 || fields[0] != "state") {
        throw std::runtime_error("web driver: not a state: " + reply.substr(0, 80));
    }
    State shown;
    // An empty field means no rows. The others are cut at the bar before they are decoded, so a
    // bar inside a row, sent as %7C, stays part of its text.
    if (!fields[1].empty()) {
        for (const std::string &row : split(fields[1], '|')) {
            shown.rows.push_back(percentDecode(row));
        }
    }
    shown.selected = number(fields[2]);
    shown.caret = number(fields[3]);
    shown.top = number(fields[4]);
    shown.visibleRows = number(fields[5]);
    shown.checked = number(fields[6]);
    shown.feedback = percentDecode(fields[7]);
    // A dash stands for no focus and leaves the field unset. A name the table lacks is an error,
    // so that it cannot pass for no focus.
    if (fields[8] != "-") {
        shown.focus = controlNamed(fields[8]);
        if (!shown.focus) {
            throw std::runtime_error("web driver: state: focus on an unknown " + fields[8]);
        }
    }
    return shown;
}

// Gathers six bits from each character and gives out a byte as soon as eight are waiting. "TWFu"
// has the values 19, 22, 5 and 46: after the second, 12 bits wait and the top eight are 77; the
// third gives 97 and the fourth 110.
std::vector<unsigned char> base64Decode(const std::string &text)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int count = 0;
    for (const char each : text) {
        int value = -1;
        if (each >= 'A' && each <= 'Z') {
            value = each - 'A';
        } else if (each >= 'a' && each <= 'z') {
            value = each - 'a' + 26;
        } else if (each >= '0' && each <= '9') {
            value = each - '0' + 52;
        } else if (each == '+') {
            value = 62;
        } else if (each == '/') {
            value = 63;
        } else if (each == '=') {
            // Padding ends the data, and the two or four bits still waiting are dropped. Other
            // characters outside the alphabet, blanks and line ends among them, throw.
            break;
        } else {
            throw std::runtime_error("web driver: not base64");
        }
        // Bits already given out move up and at last off the top of the unsigned value, which is
        // harmless, because no more than 12 are waiting at a time and the mask below cuts the
        // older ones away.
        bits = (bits << 6) | static_cast<unsigned int>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

} // namespace

// The way back from objectName(), which the commands use to name a control. It is a plain search
// through the table, and the caller decides whether an unknown name is an error.
std::optional<layout::Id> controlNamed(const std::string &name)
{
    for (const layout::Control &each : layout::controls()) {
        if (each.objectName() == name) {
            return each.id;
        }
    }
    return std::nullopt;
}

std::string percentEncode(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char each : text) {
        // Through unsigned char, because a plain char may be negative for the bytes of UTF-8
        // beyond ASCII, and its high half would then be no index into the digits. An e with an
        // acute accent, bytes C3 and A9, becomes "%C3%A9". Blanks and line ends are encoded too,
        // so a text stays one word of a one-line command.
        const auto byte = static_cast<unsigned char>(each);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || std::strchr("-_.!~*'()", byte) != nullptr) {
            encoded.push_back(each);
        } else {
            encoded.push_back('%');
            encoded.push_back(digits[byte >> 4]);
            encoded.push_back(digits[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string percentDecode(const std::string &text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Needs two more characters after the percent sign; one too near the end is kept as it
        // stands. For "%41" the size is 3 and 0 + 2 is below it, so the byte 0x41 is added, and
        // the step of two here and one in the loop moves past the whole group.
        if (text[at] == '%' && at + 2 < text.size()) {
            decoded.push_back(static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16)));
            at += 2;
        } else {
            decoded.push_back(text[at]);
        }
    }
    return decoded;
}

// One run of the driver script, and with it one browser, spoken to a line at
// a time. A reply that does not come in time, or a driver that has ended,
// leaves it unfit for another window: its next line could be the late reply.
class DriverProcess
{
public:
    DriverProcess(const std::string &script, const std::string &page);
    // End of input ends the driver, which closes the browser.
    ~DriverProcess();
    DriverProcess(const DriverProcess &) = delete;
    DriverProcess &operator=(const DriverProcess &) = delete;

    std::string ask(const std::string &command, int timeoutMs);
    bool fit() const { return m_fit; }
    // A spare process is of use only to a window with the same script and page, since both were
    // given to it as arguments at its start.
    bool opens(const std::string &script, const std::string &page) const
    {
        return m_script == script && m_page == page;
    }

private:
    std::string readLine(int timeoutMs);

    std::string m_script;
    std::string m_page;
    // The process and this side's ends of its two pipes; -1 stands for none, and the destructor
    // tests for it. The object owns all three, which is why it cannot be copied.
    pid_t m_child = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    // Bytes read but not yet handed out. One read may bring part of a line or go past its end, and
    // the rest waits here for the next readLine().
    std::string m_buffered;
    // Goes from true to false at a failed write, a timeout or the end of the driver, and nothing
    // sets it back.
    bool m_fit = true;
};

DriverProcess::DriverProcess(const std::string &script, const std::string &page)
    : m_script(script), m_page(page)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps this side's ends out of the child. If the child held the writing end of
    // its own input, closing it here would not bring it the end of input. The two descriptors made
    // by dup2 below do not carry the flag, so they stay open in node.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        throw std::runtime_error("web driver: no pipes");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<std::string> words = {"node", script, page};
    std::vector<char *> argv;
    // The pointers lead into the strings of `words`, which must therefore stay alive and unchanged
    // until the spawn has returned.
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&m_child, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed on this side. With the writing end of its output still open
    // here, read() would not report the end of a driver that has died, and each such case would
    // cost the whole time limit.
    close(toChild[0]);
    close(fromChild[1]);
    m_toChild = toChild[1];
    m_fromChild = fromChild[0];
    // posix_spawnp returns the error itself and does not put it in errno. The destructor does not
    // run for an object whose constructor throws, so the pipes are closed here.
    if (spawned != 0) {
        m_child = -1;
        close(m_toChild);
        close(m_fromChild);
        throw std::runtime_error(std::string("web driver: cannot start node: ") +
                                 std::strerror(spawned));
    }
    // A stopped driver must not take the suite down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess()
{
    // Comes first, as this is what tells the driver to end. Its output pipe stays open until the
    // process is gone, so that a last line it writes does not fail.
    if (m_toChild >= 0) {
        close(m_toChild);
    }
    if (m_child > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // waitpid gives 0 while the child still runs. It is asked every 20 ms for about ten
        // seconds; after that the child is killed and waited for once more, so that no zombie is
        // left behind.
        while (waitpid(m_child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_child, SIGKILL);
                waitpid(m_child, &status, 0);
                break;
            }
            usleep(20000);
        }
    }
    if (m_fromChild >= 0) {
        close(m_fromChild);
    }
}

std::string DriverProcess::readLine(int timeoutMs)
{
    // The limit is set once for the whole line. A large image arrives in many pieces, and the time
    // left is worked out anew for each, so neither the pieces nor an interrupted poll can stretch
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The buffer is searched before the clock is looked at, so a line that has already come in
        // is returned even when the time is up.
        if (const std::size_t end = m_buffered.find('\n'); end != std::string::npos) {
            std::string line = m_buffered.substr(0, end);
            m_buffered.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            m_fit = false;
            throw std::runtime_error("web driver: no reply in time");
        }
        pollfd ready{m_fromChild, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            m_fit = false;
            throw std::runtime_error("web driver: no reply in time");
        }
        char chunk[65536];
        // What poll found is not looked at, because a closed pipe also wakes it: read() then gives
        // 0, which tells the end of the driver from a slow reply.
        const ssize_t got = read(m_fromChild, chunk, sizeof chunk);
        if (got <= 0) {
            m_fit = false;
            throw std::runtime_error("web driver: the driver has ended");
        }
        m_buffered.append(chunk, static_cast<std::size_t>(got));
    }
}

std::string DriverProcess::ask(const std::string &command, int timeoutMs)
{
    const std::string line = command + "\n";
    std::size_t written = 0;
    // write() may take less than the whole line, so the rest is sent in further turns. With
    // SIGPIPE ignored, a driver that is gone shows as a failed write and becomes an exception.
    while (written < line.size()) {
        const ssize_t put = write(m_toChild, line.data() + written, line.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            m_fit = false;
            throw std::runtime_error("web driver: the driver takes no more commands");
        }
        written += static_cast<std::size_t>(put);
    }
    std::string reply = readLine(timeoutMs);
    // The word counts only at the very start of the reply. The process stays fit, because the
    // reply was read whole and the next command will get its own.
    if (reply.rfind("error", 0) == 0) {
        throw std::runtime_error("web driver: " + command + ": " + reply);
    }
    return reply;
}

namespace {

// The driver, and its browser, that the last window left behind, for the
// next window to open the page afresh in: a browser's start costs more than
// most of the scenarios played in it. It ends with the program.
std::unique_ptr<DriverProcess> &spareDriver()
{
    // Made at the first call and destroyed at the program's exit, where ~DriverProcess closes the
    // browser. The reference lets one window take the process out and another put one in.
    static std::unique_ptr<DriverProcess> spare;
    return spare;
}

} // namespace

WebDriver::WebDriver(const std::string &script, const std::string &page, int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    // The browser's start, or a new context's, the page's load and the
    // first reply, together.
    const int starting = std::max(m_timeoutMs, 60000);
    // A spare for another script or page stays where it is, and ends when this window's destructor
    // puts its own process in its place. A window opened while another is still alive finds the
    // slot empty and starts a browser of its own.
    if (std::unique_ptr<DriverProcess> &spare = spareDriver();
        spare && spare->opens(script, page)) {
        m_process = std::move(spare);
        try {
            m_state = parseState(m_process->ask("reopen", starting));
        } catch (const std::runtime_error &error) {
            // A browser that cannot open the page again is closed, and said
            // so; a new one may.
            std::fprintf(stderr, "%s; a new browser is started\n", error.what());
            // Ends the old process, which can take the ten seconds of its destructor, and leaves
            // the pointer empty, so that the branch below starts a new one.
            m_process.reset();
        }
    }
    if (!m_process) {
        m_process = std::make_unique<DriverProcess>(script, page);
        m_state = parseState(m_process->ask("state", starting));
    }
    // Whether a finger is real input in this browser, and why not where it is not.
    const std::vector<std::string> touch = split(ask("touches"), ' ');
    const bool given = touch.size() == 2 && touch[0] == "touches" && touch[1] == "1";
    const bool refused = touch.size() == 3 && touch[0] == "touches" && touch[1] == "0";
    // The answer is "touches 1", or "touches 0" with a percent-encoded reason as a third word:
    // "touches 0 no%20finger" leaves "no finger" in m_noTouch. After a throw here ~WebDriver does
    // not run, so the process is ended with the member and does not become the spare.
    if (!given && !refused) {
        throw std::runtime_error("web driver: touches: no answer");
    }
    if (refused) {
        m_noTouch = percentDecode(touch[2]);
    }
}

WebDriver::~WebDriver()
{
    // A process that is not fit stays in m_process and is ended with it. Putting a fit one in the
    // slot ends whatever spare was there.
    if (m_process && m_process->fit()) {
        spareDriver() = std::move(m_process);
    }
}

std::string WebDriver::ask(const std::string &command)
{
    return m_process->ask(command, m_timeoutMs);
}

void WebDriver::input(const std::string &command)
{
    // Cleared before the command goes out: if it throws, the page may have changed all the same,
    // and state() must then ask and not give back the old answer.
    m_state.reset();
    m_state = parseState(ask(command));
}

Rect WebDriver::rect(const std::string &command)
{
    const std::vector<std::string> words = split(ask(command), ' ');
    if (words.size() != 5 || words[0] != "rect") {
        throw std::runtime_error("web driver: " + command + ": no rectangle");
    }
    // Left, top, width and height, in the order the driver sends them: "rect 8 40 120 16" is 120
    // wide and 16 high.
    return {number(words[1]), number(words[2]), number(words[3]), number(words[4])};
}

void WebDriver::clickRegion(int region, bool twice)
{
    // The flag goes as a last word of 0 or 1, so a double click on region 2 is sent as
    // "clickRegion 2 1".
    input("clickRegion " + std::to_string(region) + (twice ? " 1" : " 0"));
}

void WebDriver::clickRow(int row, bool twice)
{
    input("clickRow " + std::to_string(row) + (twice ? " 1" : " 0"));
}

void WebDriver::pressBelowRows()
{
    input("pressBelowRows");
}

void WebDriver::slideRow(int row, int dy)
{
    input("slideRow " + std::to_string(row) + " " + std::to_string(dy));
}

void WebDriver::wheel(int notches)
{
    input("wheel " + std::to_string(notches));
}

void WebDriver::scrollTo(int top)
{
    input("scrollTo " + std::to_string(top));
}

void WebDriver::clickButton()
{
    input("clickButton");
}

void WebDriver::clickFeedback(int y)
{
    input("clickFeedback " + std::to_string(y));
}

bool WebDriver::touches()
{
    // No command is sent, because the constructor has asked already; the reason is printed anew at
    // each call.
    if (!m_noTouch.empty()) {
        std::fprintf(stderr, "web driver: no touch input: %s\n", m_noTouch.c_str());
    }
    return m_noTouch.empty();
}

void WebDriver::tapRow(int row)
{
    input("tapRow " + std::to_string(row));
}

void WebDriver::tapControl(layout::Id id)
{
    input("tapControl " + layout::control(id).objectName());
}

void WebDriver::swipeRow(int row, int dy, bool back)
{
    input("swipeRow " + std::to_string(row) + " " + std::to_string(dy) + (back ? " 1" : " 0"));
}

void WebDriver::longPressRow(int row)
{
    input("longPressRow " + std::to_string(row));
}

void WebDriver::key(Key key)
{
    input(std::string("key ") + keyName(key));
}

void WebDriver::type(const std::string &text)
{
    input("type " + percentEncode(text));
}

void WebDriver::chord(Modifier modifier, const std::string &letter)
{
    input(std::string("chord ") + (modifier == Modifier::Alt ? "Alt " : "Ctrl ") +
          percentEncode(letter));
}

int WebDriver::dpi()
{
    // The grab has 96 CSS pixels to the inch, each `zoom` pixels of the image.
    const char *zoom = std::getenv("CRATER_LAKES_WEB_ZOOM");
    // A zoom of 1.5 gives 144. atof gives 0 for a text that is no number, so this falls back to 96
    // as an unset or negative value does. The driver process inherits the same variable through
    // environ.
    return zoom && std::atof(zoom) > 0 ? static_cast<int>(std::lround(96 * std::atof(zoom))) : 96;
}

std::uint32_t WebDriver::systemColour(int index)
{
    return model::classicSystemColour(index);
}

void WebDriver::paste(const std::string &text)
{
    input("paste " + percentEncode(text));
}

void WebDriver::focus(layout::Id id)
{
    input("focus " + layout::control(id).objectName());
}

void WebDriver::leaveAndComeBack()
{
    input("leaveAndComeBack");
}

State WebDriver::state()
{
    // Empty after an input that failed and after tabOrder(); otherwise the last reply is given
    // back without a command.
    if (!m_state) {
        m_state = parseState(ask("state"));
    }
    return *m_state;
}

Image WebDriver::grab()
{
    return imageFrom(ask("grab"), "grab");
}

Image WebDriver::sampleText(layout::Id id, const std::string &text, std::uint32_t face)
{
    // Six hexadecimal digits and the closing zero. The mask keeps a set top byte from making a
    // seventh digit, and a small value is padded: 0x80 is sent as "000080".
    char colour[7];
    std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(face & 0xFFFFFF));
    return imageFrom(ask("sampleText " + layout::control(id).objectName() + " " +
                         percentEncode(text) + " " + colour),
                     "sampleText");
}

Image WebDriver::imageFrom(const std::string &reply, const std::string &what)
{
    const std::vector<std::string> words = split(reply, ' ');
    if (words.size() != 4 || words[0] != "image") {
        throw std::runtime_error("web driver: " + what + ": no image");
    }
    Image image;
    image.width = number(words[1]);
    image.height = number(words[2]);
    const std::vector<unsigned char> rgb = base64Decode(words[3]);
    const auto pixels =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Checked before anything is sized by it. A negative side makes `pixels` huge, but the first
    // two tests stop it before the product is used. An image of 2 by 2 must bring 12 bytes.
    if (image.width <= 0 || image.height <= 0 || rgb.size() != pixels * 3) {
        throw std::runtime_error("web driver: " + what + ": the image has the wrong size");
    }
    image.pixels.resize(pixels);
    for (std::size_t at = 0; at < pixels; ++at) {
        // Packed as 0x00RRGGBB, the form the Win32 driver's pixels have too: the bytes C8, E0 and
        // C0 become 0xC8E0C0.
        image.pixels[at] = static_cast<std::uint32_t>(rgb[at * 3]) << 16 |
                           static_cast<std::uint32_t>(rgb[at * 3 + 1]) << 8 | rgb[at * 3 + 2];
    }
    return image;
}

Rect WebDriver::rowRect(int row)
{
    return rect("rowRect " + std::to_string(row));
}

Rect WebDriver::controlRect(layout::Id id)
{
    return rect("controlRect " + layout::control(id).objectName());
}

std::vector<Made> WebDriver::made()
{
    const std::vector<std::string> words = split(ask("made"), ' ');
    if (words.empty() || words[0] != "made") {
        throw std::runtime_error("web driver: made: no controls");
    }
    std::vector<Made> all;
    for (std::size_t at = 1; at < words.size(); ++at) {
        // A control is one word of seven fields: name, container, left, top, width, height and
        // caption. The caption is decoded after the cut, so an encoded blank or colon in it does
        // not split the word.
        const std::vector<std::string> fields = split(words[at], ':');
        if (fields.size() != 7) {
            throw std::runtime_error("web driver: made: not a control: " + words[at]);
        }
        Made control;
        // What is no control of the table stands as an extra with no id of its own.
        control.id = controlNamed(fields[0]).value_or(layout::Id::Label1_0);
        if (fields[1] != "-") {
            control.parent = controlNamed(fields[1]);
            if (!control.parent) {
                throw std::runtime_error("web driver: made: in an unknown " + fields[1]);
            }
        }
        control.place = {number(fields[2]), number(fields[3]), number(fields[4]),
                         number(fields[5])};
        control.caption = percentDecode(fields[6]);
        all.push_back(control);
    }
    return all;
}

std::vector<layout::Id> WebDriver::tabOrder()
{
    const std::vector<std::string> words = split(ask("tabOrder"), ' ');
    // The walk moves the focus and puts it back; what is shown is read anew.
    m_state.reset();
    if (words.empty() || words[0] != "tabs") {
        throw std::runtime_error("web driver: tabOrder: no order");
    }
    std::vector<layout::Id> order;
    for (std::size_t at = 1; at < words.size(); ++at) {
        // An unknown name throws here, where made() lets one stand as an extra, because the order
        // holds nothing but ids.
        const std::optional<layout::Id> id = controlNamed(words[at]);
        if (!id) {
            throw std::runtime_error("web driver: tabOrder: an unknown " + words[at]);
        }
        order.push_back(*id);
    }
    return order;
}

} // namespace behaviour
