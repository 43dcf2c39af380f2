// Pane scripts as byte images, and the writer that makes them in C++ source.
//
// A pane script is a packed little-endian byte stream: item after item, each
// a 32-bit reference to an item function followed by the fields that function
// reads, ended by a 0 word.  0xFFFFFFFE opens a children list of the object
// built last; 0xFFFFFFFF and a script reference include another script's list.
// References are RefRegistry indexes, never pointers.
//
// Scripts are written with CHMIScriptBuilder, which registers the references
// and lets each class write its own fields through its static WriteScript, so
// that the compiler checks every field:
//
//   const CHMIScript& Body()
//   {
//       static const CHMIScript script = CHMIScriptBuilder()
//           .Add<CHMIPaneRect>(HMIPt(0, 0), HMISz(-1, -1))
//           .Children([](CHMIScriptBuilder& b) {
//               b.Add<CHMIPaneRect>(HMIPt(10, 4), HMISz(100, 20)).Add<PaneId>(7);
//           })
//           .Build();
//       return script;
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "console/runtime/DataStream.h"
#include "console/graph/HMIGeometry.h"
#include "host/core/RefRegistry.h"

class CHMIPane;

// An object factory or attribute item: reads its fields from the stream and
// answers the object built (attribute items answer null).
using HMIItemProc = CHMIPane*(CDataStream& stream, CHMIPane* parent);

// Words with a meaning of their own in the item position.
enum : uint32_t {
    kHMIScriptEnd = 0x00000000u,
    kHMIScriptCondition = 0xFFFFFFFDu,
    kHMIScriptChildren = 0xFFFFFFFEu,
    kHMIScriptInclude = 0xFFFFFFFFu,
};

// Stream result code of a script whose item word names no item function.
enum : int { kHMIScriptBadItem = -20 };

// A finished script: its bytes, always ended by the end word of its list.
class CHMIScript {
public:
    // The empty script: only the end word.
    CHMIScript() : mBytes(4, 0) {}
    explicit CHMIScript(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

    const uint8_t* Data() const { return mBytes.data(); }
    int Size() const { return static_cast<int>(mBytes.size()); }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

constexpr CHMIPoint HMIPt(int x, int y) { return CHMIPoint(x, y); }
constexpr CHMIPoint HMISz(int width, int height) { return CHMIPoint(width, height); }

// Field writer: the primitive fields of the format, little-endian.
class CHMIScriptWriter {
public:
    CHMIScriptWriter& U8(uint8_t v)
    {
        mBytes.push_back(v);
        return *this;
    }
    CHMIScriptWriter& I8(int8_t v) { return U8(static_cast<uint8_t>(v)); }
    CHMIScriptWriter& I16(int16_t v)
    {
        const uint16_t u = static_cast<uint16_t>(v);
        mBytes.push_back(static_cast<uint8_t>(u));
        mBytes.push_back(static_cast<uint8_t>(u >> 8));
        return *this;
    }
    CHMIScriptWriter& Word(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) mBytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    CHMIScriptWriter& I32(int32_t v) { return Word(static_cast<uint32_t>(v)); }
    CHMIScriptWriter& Point(CHMIPoint p) { return I16(p.x).I16(p.y); }
    // A reference to data (null writes 0).
    template <class T>
    CHMIScriptWriter& Ref(const T* object)
    {
        return Word(RefRegistry::Register(const_cast<T*>(object)));
    }
    // A reference to a function (null writes 0).
    template <class Fn>
        requires std::is_function_v<Fn>
    CHMIScriptWriter& Function(Fn* fn)
    {
        return Word(RefRegistry::RegisterFunction(fn));
    }
    // Bytes made elsewhere (a control's fields inside a holder's, a draw call).
    CHMIScriptWriter& Raw(std::span<const uint8_t> bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(mBytes); }

protected:
    std::vector<uint8_t> mBytes;
};

// The item function an item type T stands for: T::kItem for attribute items,
// else T's script factory (which the class family defines).
template <class T>
HMIItemProc* HMIScriptItemOf()
{
    if constexpr (requires { T::kItem; })
        return T::kItem;
    else
        return &T::template ScriptFactory<T>;
}

class CHMIScriptBuilder : public CHMIScriptWriter {
public:
    // One item: the reference to T's item function, then T's own fields.
    template <class T, class... A>
    CHMIScriptBuilder& Add(A&&... args)
    {
        Function(HMIScriptItemOf<T>());
        T::WriteScript(*this, std::forward<A>(args)...);
        return *this;
    }
    // An item with a hand-made item function; its fields follow with the
    // writer's primitives.
    CHMIScriptBuilder& Item(HMIItemProc* item)
    {
        Function(item);
        return *this;
    }
    // The children list of the object built last.
    CHMIScriptBuilder& Children(const std::function<void(CHMIScriptBuilder&)>& list)
    {
        Word(kHMIScriptChildren);
        list(*this);
        Word(kHMIScriptEnd);
        return *this;
    }
    // Another script's list, built here as if it stood here.  The script must
    // live as long as the program (a function-local static, for example).
    CHMIScriptBuilder& Include(const CHMIScript& script)
    {
        Word(kHMIScriptInclude);
        return static_cast<CHMIScriptBuilder&>(Ref(&script));
    }
    // Ends the list and answers the script.
    CHMIScript Build()
    {
        Word(kHMIScriptEnd);
        return CHMIScript(TakeBytes());
    }
};

// Reading references back.
template <class T>
T* HMIReadRef(CDataStream& stream)
{
    uint32_t index = 0;
    stream.Read(&index, 4);
    return RefRegistry::Resolve<T>(index);
}
template <class Fn>
    requires std::is_function_v<Fn>
Fn* HMIReadFunction(CDataStream& stream)
{
    uint32_t index = 0;
    stream.Read(&index, 4);
    return RefRegistry::ResolveFunction<Fn>(index);
}
int16_t HMIReadI16(CDataStream& stream);
int32_t HMIReadI32(CDataStream& stream);
uint8_t HMIReadU8(CDataStream& stream);
