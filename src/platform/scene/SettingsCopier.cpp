/*
 * Copies one component's settings into another of the same type by reflecting twice over one tape.
 * The first pass appends each value in visiting order, without its name; the second visits the
 * target and takes the values back in that order. Both Reflect calls must therefore visit the same
 * fields in the same sequence. References found in the lookup tables are swapped for their copies
 * during playback.
 */
#include "platform/scene/SettingsCopier.h"

#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// References are taped as plain pointers: the originals are alive while they are copied,
// and a reference is made only once, for the copy.
using Value = std::variant<bool, int, float, double, std::string, Vector2, Vector3, Color, GameObject*, Component*,
                           size_t>;

// Records every setting in visiting order.
class Recorder final : public FieldVisitor {
public:
    explicit Recorder(std::vector<Value>& t) : tape(t) {}
    std::vector<Value>& tape;
    void Field(std::string_view, bool& v) override { tape.emplace_back(v); }
    void Field(std::string_view, int& v) override { tape.emplace_back(v); }
    void Field(std::string_view, float& v) override { tape.emplace_back(v); }
    void Field(std::string_view, double& v) override { tape.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { tape.emplace_back(v); }
    void Field(std::string_view, Vector2& v) override { tape.emplace_back(v); }
    void Field(std::string_view, Vector3& v) override { tape.emplace_back(v); }
    void Field(std::string_view, Color& v) override { tape.emplace_back(v); }
    void Field(std::string_view, Ref<GameObject>& v) override { tape.emplace_back(v.Get()); }
    void Field(std::string_view, AssetReference& v) override { tape.emplace_back(v.path); }
    void ComponentField(std::string_view, ComponentRefAccess& a) override { tape.emplace_back(a.Get()); }
    void ListField(std::string_view, ListAccess& a) override
    {
        // The size goes first so that playback can resize before it visits the elements: a list of
        // two ints, 7 and 9, is taped as 2, 7, 9.
        tape.emplace_back(a.Size());
        for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, *this);
    }
    // A struct leaves no entry of its own; its fields simply follow one another on the tape.
    void StructField(std::string_view, StructAccess& a) override { a.Reflect(*this); }
    using FieldVisitor::Field;
};

// Plays a recording back into a component of the same type, re-pointing references into
// the copied tree as it goes.
class Player final : public FieldVisitor {
public:
    Player(std::vector<Value>& t, const SettingsCopier::Pairs<GameObject>& o, const SettingsCopier::Pairs<Component>& c)
        : tape(t), objects(o), components(c)
    {
    }
    std::vector<Value>& tape;
    const SettingsCopier::Pairs<GameObject>& objects;
    const SettingsCopier::Pairs<Component>& components;
    size_t next = 0;

    // Moves the next entry out, so a tape can be played only once. A tape that runs short throws
    // std::logic_error and an entry of another type makes std::get throw; either way the fields
    // already played stay set.
    template <class T>
    T Take()
    {
        if (next >= tape.size()) throw std::logic_error("settings of a copy do not match the original");
        return std::get<T>(std::move(tape[next++]));
    }
    void Field(std::string_view, bool& v) override { v = Take<bool>(); }
    void Field(std::string_view, int& v) override { v = Take<int>(); }
    void Field(std::string_view, float& v) override { v = Take<float>(); }
    void Field(std::string_view, double& v) override { v = Take<double>(); }
    void Field(std::string_view, std::string& v) override { v = Take<std::string>(); }
    void Field(std::string_view, Vector2& v) override { v = Take<Vector2>(); }
    void Field(std::string_view, Vector3& v) override { v = Take<Vector3>(); }
    void Field(std::string_view, Color& v) override { v = Take<Color>(); }
    void Field(std::string_view, Ref<GameObject>& v) override
    {
        GameObject* original = Take<GameObject*>();
        // A reference that leads outside the copied tree finds no pair and keeps its original
        // target; a null one stays null.
        GameObject* copy = objects.Find(original);
        v = copy ? copy : original;
    }
    void Field(std::string_view, AssetReference& v) override { v.path = Take<std::string>(); }
    void ComponentField(std::string_view, ComponentRefAccess& a) override
    {
        Component* original = Take<Component*>();
        Component* copy = components.Find(original);
        a.Set(copy ? copy : original);
    }
    void ListField(std::string_view, ListAccess& a) override
    {
        a.Resize(Take<size_t>());
        for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, *this);
    }
    void StructField(std::string_view, StructAccess& a) override { a.Reflect(*this); }
    using FieldVisitor::Field;
};

} // namespace

// Both tables must be sorted beforehand, because Find is a binary search.
void SettingsCopier::Copy(Component& from, Component& to, const Pairs<GameObject>& objects,
                          const Pairs<Component>& components)
{
    // Copies are made by the thousand while a level loads: one tape serves them all.
    static std::vector<Value> tape;
    // Clearing keeps the capacity and drops what a copy that threw left behind. With one shared
    // tape, Copy must not be entered again from within a Reflect, nor run on two threads at once.
    tape.clear();
    Recorder recorder{tape};
    from.Reflect(recorder);
    Player player(tape, objects, components);
    to.Reflect(player);
}

} // namespace engine
