// The one file that speaks to the X server: the keyboard extension's indicators.
#include "ui/LockKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace ui {

namespace {

// Reads the Caps, Num and Scroll Lock indicators over one display connection it owns. The three
// masks are looked up once, at construction; an indicator that is not found keeps mask 0 and so
// always reads as off.
class X11LockKeys final : public ILockKeySource {
public:
    explicit X11LockKeys(Display* display) : display_(display)
    {
        // The indicators are found by name: their numbers differ from keymap to keymap.
        caps_ = IndicatorBit("Caps Lock");
        num_ = IndicatorBit("Num Lock");
        scroll_ = IndicatorBit("Scroll Lock");
    }
    // The display belongs to this object, which is why copying is deleted: two copies would close
    // it twice.
    ~X11LockKeys() override { XCloseDisplay(display_); }
    X11LockKeys(const X11LockKeys&) = delete;
    X11LockKeys& operator=(const X11LockKeys&) = delete;

    std::optional<LockStates> Read() override
    {
        unsigned state = 0;
        // The state holds one bit per indicator index. A failed request gives no reading at all
        // rather than all keys off.
        if (XkbGetIndicatorState(display_, XkbUseCoreKbd, &state) != Success)
            return std::nullopt;
        return LockStates{(state & caps_) != 0, (state & num_) != 0, (state & scroll_) != 0};
    }

private:
    unsigned IndicatorBit(const char* name) const
    {
        // True asks for an existing atom only, so a name the server has never seen gives None
        // instead of creating an atom.
        const Atom atom = XInternAtom(display_, name, True);
        int index = -1;
        Bool on = False;
        Bool real = False;
        XkbIndicatorMapRec map{};
        // An unknown name, an indicator the keyboard lacks or an index outside the indicator range
        // each give mask 0.
        if (atom == None || !XkbGetNamedIndicator(display_, atom, &index, &on, &map, &real) || index < 0
            || index >= XkbNumIndicators)
            return 0;
        return 1u << index;
    }

    Display* display_;
    unsigned caps_ = 0, num_ = 0, scroll_ = 0;
};

} // namespace

std::unique_ptr<ILockKeySource> OpenX11LockKeys(const char* name)
{
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    int event = 0;
    int error = 0;
    // Opens the connection and checks the keyboard extension's version in one step; major and
    // minor go in as the compiled version.
    Display* display = XkbOpenDisplay(const_cast<char*>(name), &event, &error, &major, &minor, &reason);
    if (!display)
        return nullptr;
    return std::make_unique<X11LockKeys>(display);
}

} // namespace ui
