#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector3.h"

namespace engine {

class Component;
class GameObject;
class FieldVisitor;

// Base of typed references to assets (sprites, sounds, templates, ...). Data names
// them by resource path; the owning system loads and caches what the path names.
class AssetReference {
public:
    virtual ~AssetReference() = default;
    // Kind of asset, e.g. "sprite"; loaders use it to check that the path exists.
    virtual const char* GetAssetKind() const = 0;
    std::string path;
};

// Erased access to a Ref<T> field whose T is a component type.
class ComponentRefAccess {
public:
    virtual ~ComponentRefAccess() = default;
    virtual Component* Get() const = 0;
    // Returns false (and changes nothing) when the component is not of the field's type.
    virtual bool Set(Component* c) = 0;
};

// Erased access to a std::vector field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

// Erased access to a plain record with its own Reflect(FieldVisitor&).
class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void Reflect(FieldVisitor& visitor) = 0;
};

// Visits the settings of a component by name: the template loader fills them, copying
// an object copies them, operations are looked up by name. Every component lists its
// settings in Reflect, with the names the data uses.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Ref<GameObject>& value) = 0;
    virtual void Field(std::string_view name, AssetReference& value) = 0;
    virtual void ComponentField(std::string_view name, ComponentRefAccess& access) = 0;
    virtual void ListField(std::string_view name, ListAccess& access) = 0;
    virtual void StructField(std::string_view name, StructAccess& access) = 0;
    // Named operations, reachable from animation events and buttons.
    virtual void Operation(std::string_view, const std::function<void()>&) {}
    virtual void Operation(std::string_view, const std::function<void(std::string_view)>&) {}

    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value)
    {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <class T>
        requires std::is_base_of_v<Component, T>
    void Field(std::string_view name, Ref<T>& ref)
    {
        struct Access final : ComponentRefAccess {
            explicit Access(Ref<T>& r) : target(r) {}
            Component* Get() const override { return target.Get(); }
            bool Set(Component* c) override
            {
                if (c == nullptr) { target = nullptr; return true; }
                T* t = dynamic_cast<T*>(c);
                if (!t) return false;
                target = t;
                return true;
            }
            Ref<T>& target;
        } access(ref);
        ComponentField(name, access);
    }

    template <class T>
        requires requires(T& t, FieldVisitor& v) { t.Reflect(v); }
    void Field(std::string_view name, T& record)
    {
        struct Access final : StructAccess {
            explicit Access(T& r) : target(r) {}
            void Reflect(FieldVisitor& v) override { target.Reflect(v); }
            T& target;
        } access(record);
        StructField(name, access);
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list)
    {
        struct Access final : ListAccess {
            explicit Access(std::vector<T>& l) : target(l) {}
            size_t Size() const override { return target.size(); }
            void Resize(size_t n) override { target.resize(n); }
            void VisitElement(size_t i, FieldVisitor& v) override
            {
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = target[i];
                    v.Field("", b);
                    target[i] = b;
                } else {
                    v.Field("", target[i]);
                }
            }
            std::vector<T>& target;
        } access(list);
        ListField(name, access);
    }
};

} // namespace engine
