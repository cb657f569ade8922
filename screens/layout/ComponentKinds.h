#pragma once

#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace jw {

// What a field binding may ask of the screen being built: the objects it names, and the pictures it uses
// (so a test can check that every picture of a screen exists).
class BindContext {
  public:
    virtual ~BindContext() = default;
    // An object of this screen by "Parent/Child" path or by name; nullptr when there is none or several.
    virtual GameObject* FindObject(std::string_view reference) const = 0;
    virtual void UsesPicture(const std::string& picture) = 0;
};

// How one field of a component is set from a layout value; false (with `error`) when the value does not fit.
using FieldBinder =
    std::function<bool(Component&, const nlohmann::ordered_json&, BindContext&, std::string& error)>;

// A component the screen data can place: how to add it, its fields by the design's names, and the
// operations its buttons call.
struct ComponentKind {
    std::string name;
    std::function<Component&(GameObject&)> add;
    std::map<std::string, FieldBinder, std::less<>> fields;
    // Fields that every screen placing the component must bind.
    std::vector<std::string> requiredFields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;
};

// The table of one component type, filled by chained calls:
//   kinds.Register<TimerGameplay>("TimerGameplay").Field("TimerText", &TimerGameplay::TimerText);
template <typename T>
class ComponentKindTable {
  public:
    explicit ComponentKindTable(ComponentKind& kind) : kind_(kind) {}

    // A field the screen must bind: an object or one of its components, a list of objects, or a value.
    template <typename Value>
    ComponentKindTable& Field(const std::string& name, Value T::*member) {
        kind_.requiredFields.push_back(name);
        return OptionalField(name, member);
    }
    // A field that only some screens bind.
    template <typename Value>
    ComponentKindTable& OptionalField(const std::string& name, Value T::*member) {
        kind_.fields[name] = [member](Component& component, const nlohmann::ordered_json& value,
                                      BindContext& context, std::string& error) {
            return BindValue(static_cast<T&>(component).*member, value, context, error);
        };
        return *this;
    }
    // A field whose value names a picture, or a list of pictures.
    template <typename Value>
    ComponentKindTable& Pictures(const std::string& name, Value T::*member) {
        kind_.requiredFields.push_back(name);
        kind_.fields[name] = [member](Component& component, const nlohmann::ordered_json& value,
                                      BindContext& context, std::string& error) {
            Value& field = static_cast<T&>(component).*member;
            if (!BindValue(field, value, context, error)) return false;
            if constexpr (std::is_same_v<Value, std::string>) {
                context.UsesPicture(field);
            } else {
                for (const std::string& picture : field) context.UsesPicture(picture);
            }
            return true;
        };
        return *this;
    }
    ComponentKindTable& Operation(const std::string& name, void (T::*operation)()) {
        kind_.operations[name] = [operation](Component& component) {
            (static_cast<T&>(component).*operation)();
        };
        return *this;
    }

  private:
    template <typename Value>
    static bool BindValue(Value& field, const nlohmann::ordered_json& value, BindContext& context,
                          std::string& error);

    ComponentKind& kind_;
};

// Every component the screen data can place, by name.
class ComponentKinds {
  public:
    template <typename T>
    ComponentKindTable<T> Register(const std::string& name) {
        ComponentKind& kind = kinds_[name];
        kind.name = name;
        kind.add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        return ComponentKindTable<T>(kind);
    }
    const ComponentKind* Find(std::string_view name) const {
        auto found = kinds_.find(name);
        return found == kinds_.end() ? nullptr : &found->second;
    }
    const std::map<std::string, ComponentKind, std::less<>>& all() const { return kinds_; }

  private:
    std::map<std::string, ComponentKind, std::less<>> kinds_;
};

namespace layout_detail {

template <typename>
inline constexpr bool kAlwaysFalse = false;

template <typename Pointer>
bool BindObjectReference(Pointer& field, const nlohmann::ordered_json& value, BindContext& context,
                         std::string& error) {
    if (!value.is_string()) {
        error = "needs the name or path of an object";
        return false;
    }
    GameObject* object = context.FindObject(value.get<std::string>());
    if (!object) {
        error = "names no single object: " + value.get<std::string>();
        return false;
    }
    using Target = std::remove_pointer_t<Pointer>;
    if constexpr (std::is_same_v<Target, GameObject>) {
        field = object;
    } else {
        field = object->GetComponent<Target>();
        if (!field) {
            error = "the object " + value.get<std::string>() + " lacks the component the field needs";
            return false;
        }
    }
    return true;
}

bool BindStyle(Styles& field, const nlohmann::ordered_json& value, std::string& error);
bool BindLeaderboardType(LeaderboardType& field, const nlohmann::ordered_json& value, std::string& error);

}  // namespace layout_detail

template <typename T>
template <typename Value>
bool ComponentKindTable<T>::BindValue(Value& field, const nlohmann::ordered_json& value, BindContext& context,
                                      std::string& error) {
    using namespace layout_detail;
    if constexpr (std::is_pointer_v<Value>) {
        return BindObjectReference(field, value, context, error);
    } else if constexpr (std::is_same_v<Value, Styles>) {
        return BindStyle(field, value, error);
    } else if constexpr (std::is_same_v<Value, LeaderboardType>) {
        return BindLeaderboardType(field, value, error);
    } else if constexpr (std::is_same_v<Value, std::string> || std::is_same_v<Value, bool> ||
                         std::is_arithmetic_v<Value>) {
        try {
            field = value.get<Value>();
            return true;
        } catch (const nlohmann::ordered_json::exception&) {
            error = "has a value of the wrong kind";
            return false;
        }
    } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
        if (!value.is_array()) {
            error = "needs a list";
            return false;
        }
        field.clear();
        for (const auto& item : value) {
            if (!item.is_string()) {
                error = "needs a list of texts";
                return false;
            }
            field.push_back(item.get<std::string>());
        }
        return true;
    } else if constexpr (requires {
                             field.size();
                             field[0];
                         }) {
        // A fixed array or a list of objects.
        if (!value.is_array()) {
            error = "needs a list";
            return false;
        }
        if constexpr (requires { field.push_back(field[0]); }) {
            field.assign(value.size(), nullptr);
        } else if (value.size() != field.size()) {
            error = "needs exactly " + std::to_string(field.size()) + " entries";
            return false;
        }
        for (size_t i = 0; i < value.size(); ++i)
            if (!BindObjectReference(field[i], value[i], context, error)) return false;
        return true;
    } else {
        static_assert(kAlwaysFalse<Value>, "a field type the screen data cannot set");
    }
}

}  // namespace jw
