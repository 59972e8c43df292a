// Response tables: each class binds numbers to member functions in a static
// table that is searched before its base's, so a class inherits its bases'
// bindings and overrides them by binding the same number again.
//
//   class TMyFrame : public TMDIFrame {
//       ...
//       DECLARE_RESPONSE_TABLE(TMyFrame);
//   };
//
//   RESPONSE_TABLE(TMyFrame, TMDIFrame)
//       ON_MESSAGE(WM_SIZE, WMSize)
//       ON_COMMAND(201, ProcessButton)
//       ON_CHILD_NOTIFY(301, HandleGroupBoxMsg)
//   END_RESPONSE_TABLE
//
// DECLARE_RESPONSE_TABLE leaves the declarations that follow it public.
#pragma once

#include "owl/message.h"

#include <cstddef>
#include <type_traits>

class TWindowsObject;

// The number spaces of the bindings. Each kind has a range of its own, wide
// enough for any 16-bit message, command, control id or notification code, so
// numbers of different kinds never collide.
enum : unsigned {
    WM_FIRST = 0x00000, // + a window message
    ID_FIRST = 0x10000, // + a child control's id: its notifications
    NF_FIRST = 0x20000, // + a notification code, answered by the control itself
    CM_FIRST = 0x30000, // + a command: WM_COMMAND whose lParam is 0
};

struct TResponseEntry {
    unsigned Number;
    void (*Invoke)(TWindowsObject& receiver, TMessage& msg);
};

struct TResponseTable {
    const TResponseTable* Base;
    const TResponseEntry* Entries;
    std::size_t Count;

    // The entry for number in this table or the nearest base that binds it.
    const TResponseEntry* Find(unsigned number) const;
};

namespace plmr::owl {

// Calls a bound member function; a handler may return nothing or a pointer
// (the window it opened), which the dispatcher does not need.
template <class Class, auto Handler> void invokeHandler(TWindowsObject& receiver, TMessage& msg) {
    static_assert(std::is_member_function_pointer_v<decltype(Handler)>,
                  "a response is a member function taking TMessage&");
    (static_cast<Class&>(receiver).*Handler)(msg);
}

} // namespace plmr::owl

#define DECLARE_RESPONSE_TABLE(Class)                                                              \
public:                                                                                            \
    static const TResponseTable& ClassResponseTable();                                             \
    const TResponseTable& GetResponseTable() const override {                                      \
        return ClassResponseTable();                                                               \
    }

#define RESPONSE_TABLE(Class, Base)                                                                \
    const TResponseTable& Class::ClassResponseTable() {                                            \
        using TThisClass = Class;                                                                  \
        static const TResponseTable& base = Base::ClassResponseTable();                            \
        static const TResponseEntry entries[] = {

#define ON_RESPONSE(number, handler)                                                               \
    {(number), &plmr::owl::invokeHandler<TThisClass, &TThisClass::handler>},
#define ON_MESSAGE(message, handler) ON_RESPONSE(WM_FIRST + (message), handler)
#define ON_COMMAND(command, handler) ON_RESPONSE(CM_FIRST + (command), handler)
#define ON_CHILD_NOTIFY(id, handler) ON_RESPONSE(ID_FIRST + (id), handler)
#define ON_NOTIFY(code, handler) ON_RESPONSE(NF_FIRST + (code), handler)

#define END_RESPONSE_TABLE                                                                         \
    { 0u, nullptr }                                                                                \
    }                                                                                              \
    ;                                                                                              \
    static const TResponseTable table{&base, entries, sizeof(entries) / sizeof(entries[0]) - 1};   \
    return table;                                                                                  \
    }
