/*
 * Builds game objects from JSON in two passes. Build creates one TreeBuilder and runs Node on each
 * root, which makes the objects, applies their own fields and queues each listed component. Once
 * all roots exist, Fill lets the queued components read their settings, because a setting may
 * refer by path to an object that is built later. A node with a template loads it in the middle of
 * the first pass, and a thread-local depth carries the nesting count into that load. Faults leave
 * as DataError, and the unique pointers then free whatever was built.
 */
#include "platform/assets/TemplateLoader.h"

#include <set>

#include "platform/assets/DataError.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace engine {

namespace {

using nlohmann::json;

// How deep the node whose template is being loaded sits, counted across the chain of
// files: a template's own nesting adds to that of every template that includes it.
thread_local int t_includingDepth = 0;

// Sets the depth for one scope and restores the former value on exit. The destructor also runs
// when a DataError passes through, so a failed include does not leave later loads on this thread
// with a raised depth.
class IncludingDepth {
public:
    explicit IncludingDepth(int depth) : _previous(t_includingDepth) { t_includingDepth = depth; }
    ~IncludingDepth() { t_includingDepth = _previous; }
    IncludingDepth(const IncludingDepth&) = delete;
    IncludingDepth& operator=(const IncludingDepth&) = delete;

private:
    int _previous;
};

// Node rejects a member that is not in this set, so a misspelt key is an error instead of a
// silently ignored setting. A new node member has to be added here as well as handled in Node.
const std::set<std::string> NODE_KEYS = {"name",     "tag",        "layer",    "active",  "position",
                                         "rotation", "scale",      "components", "children", "template"};

class TreeBuilder {
public:
    explicit TreeBuilder(std::string file) : _file(std::move(file)), _baseDepth(t_includingDepth) {}

    std::unique_ptr<GameObject> Node(const json& j, const std::string& where, int localDepth)
    {
        // If a node at depth 3 includes a template, that template's builder starts with a base
        // depth of 4: its root sits at 4 + 0 and the root's children at 4 + 1. Depth 64 is still
        // accepted, 65 throws.
        const int depth = _baseDepth + localDepth;
        if (depth > TemplateLoader::MAX_DEPTH)
            throw DataError(_file, where, "objects nested too deeply (templates within templates included)");
        // The count runs over all roots of one Build call. Objects that arrive through CloneTree
        // do not pass here and are not counted by this builder.
        if (++_nodes > TemplateLoader::MAX_NODES) throw DataError(_file, where, "too many objects");
        if (!j.is_object()) throw DataError(_file, where, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!NODE_KEYS.count(it.key())) throw DataError(_file, where + "." + it.key(), "unknown field");

        std::unique_ptr<GameObject> node;
        if (j.contains("template")) {
            std::string path = String(j, "template", where);
            // Must be in place before LoadTemplate runs, because a TreeBuilder for the included
            // file reads the depth in its constructor. It ends with this block, so the node's own
            // children are not affected.
            const IncludingDepth including(depth + 1);
            const GameObject* source = Resources::IsSafeResourcePath(path) ? Resources::LoadTemplate(path) : nullptr;
            if (!source) throw DataError(_file, where + ".template", "no template at '" + path + "'");
            // The loaded template stays const and is only copied, so the overrides below change
            // this node alone.
            node = Runtime::CloneTree(*source);
        } else {
            node = std::make_unique<GameObject>(GameObject::DEFAULT_NAME);
        }
        // The name is settled before the label is made, so that messages about the later fields
        // can show it, as in "objects[2](Door).layer".
        if (j.contains("name")) node->name = String(j, "name", where);
        std::string label = where + "(" + node->name + ")";
        if (j.contains("tag")) node->tag = String(j, "tag", label);
        if (j.contains("layer")) {
            const json& l = j["layer"];
            if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
                throw DataError(_file, label + ".layer", "expected a layer from 0 to 31");
            node->layer = l.get<int>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) throw DataError(_file, label + ".active", "expected true or false");
            node->SetActive(j["active"].get<bool>());
        }
        Transform& t = node->GetTransform();
        if (j.contains("position"))
            t.SetLocalPosition(JsonFieldReader::ParseVector(j["position"], _file, label + ".position", true));
        if (j.contains("rotation")) {
            if (!j["rotation"].is_number()) throw DataError(_file, label + ".rotation", "expected degrees");
            t.SetLocalRotation(j["rotation"].get<float>());
        }
        if (j.contains("scale")) {
            const json& s = j["scale"];
            Vector3 scale = JsonFieldReader::ParseVector(s, _file, label + ".scale", true);
            // Two numbers leave depth unscaled: [2, 3] becomes (2, 3, 1).
            if (s.size() == 2) scale.z = 1.0f;
            t.SetLocalScale(scale);
        }
        if (j.contains("components")) Components(*node, j["components"], label);
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) throw DataError(_file, label + ".children", "expected a list");
            // Listed children are added to those a template copy brought along; nothing here
            // replaces or removes the copied ones.
            for (size_t i = 0; i < children.size(); ++i) {
                std::unique_ptr<GameObject> child =
                    Node(children[i], label + ".children[" + std::to_string(i) + "]", localDepth + 1);
                node->AddDetachedChild(std::move(child));
            }
        }
        return node;
    }

    // Needs every Node call to be finished, since resolve searches the complete trees. Reflect
    // pulls each component's fields through the reader, and RejectUnknown then looks for leftover
    // keys; "type" and "enabled" are exempt because Components has already used them.
    void Fill(const std::function<GameObject*(const std::string&)>& resolve)
    {
        for (auto& [component, j, where] : _pending) {
            JsonFieldReader reader(*j, _file, where, resolve);
            component->Reflect(reader);
            reader.RejectUnknown({"type", "enabled"});
        }
    }

private:
    std::string String(const json& j, const char* key, const std::string& where)
    {
        if (!j[key].is_string()) throw DataError(_file, where + "." + key, "expected a string");
        return j[key].get<std::string>();
    }

    void Components(GameObject& node, const json& list, const std::string& label)
    {
        if (!list.is_array()) throw DataError(_file, label + ".components", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = label + ".components[" + std::to_string(i) + "]";
            const json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw DataError(_file, where, "expected an object with a \"type\"");
            std::string type = c["type"].get<std::string>();
            where += "(" + type + ")";
            Component* target = nullptr;
            // Reuses a component of the same type instead of adding a second one. The loop does
            // not stop at a match, so if the node holds several of that type, the last one
            // receives the settings.
            for (auto& existing : node.GetAllComponents())
                if (ComponentRegistry::Instance().NameOf(*existing) == type) target = existing.get();
            if (!target) {
                std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(type);
                if (!made) throw DataError(_file, where, "unknown component type '" + type + "'");
                // The raw pointer is taken before ownership moves to the node, because it is
                // needed below and in the queue.
                target = made.get();
                node.AttachComponent(std::move(made));
            }
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) throw DataError(_file, where + ".enabled", "expected true or false");
                target->SetEnabled(c["enabled"].get<bool>());
            }
            _pending.push_back({target, &c, where});
        }
    }

    // Owns neither pointer: the component belongs to its node and the data to the caller's JSON
    // document. Both must stay alive until Fill has run.
    struct Pending {
        Component* component;
        const json* data;
        std::string where;
    };
    std::string _file;
    // Read once at construction, so the changes that IncludingDepth makes during this build do not
    // shift the depth of later nodes.
    int _baseDepth;
    size_t _nodes = 0;
    std::vector<Pending> _pending;
};

} // namespace

json TemplateLoader::Parse(const std::filesystem::path& file)
{
    std::string text = Resources::ReadDataFile(file);
    // The false argument turns off the parser's exceptions. Malformed text yields a discarded
    // value instead, which becomes a DataError naming the file.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw DataError(file.string(), "", "not valid JSON");
    return j;
}

std::vector<std::unique_ptr<GameObject>> TemplateLoader::Build(const std::vector<const json*>& roots,
                                                               const std::string& fileLabel, bool singleRoot)
{
    TreeBuilder builder(fileLabel);
    std::vector<std::unique_ptr<GameObject>> built;
    for (size_t i = 0; i < roots.size(); ++i)
        built.push_back(builder.Node(*roots[i], singleRoot ? "" : "objects[" + std::to_string(i) + "]", 0));

    // Returns null for an empty path or one that matches nothing. In a scene, "Door/Handle" splits
    // at index 4 into the root name "Door" and the remainder "Handle".
    builder.Fill([&](const std::string& path) -> GameObject* {
        if (path.empty()) return nullptr;
        if (singleRoot) {
            if (path == ".") return built.front().get();
            Transform* t = built.front()->GetTransform().Find(path);
            return t ? &t->GetGameObject() : nullptr;
        }
        size_t slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole path as the root
        // name.
        std::string rootName = path.substr(0, slash);
        for (auto& root : built) {
            if (root->name != rootName) continue;
            if (slash == std::string::npos) return root.get();
            // A miss does not end the search: another root with the same name may contain the
            // remainder.
            if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
        }
        return nullptr;
    });
    return built;
}

std::unique_ptr<GameObject> TemplateLoader::LoadTemplate(const std::filesystem::path& file)
{
    json j = Parse(file);
    // The queue points into j, which therefore has to outlive the Build call. One root goes in, so
    // front() exists afterwards.
    auto built = Build({&j}, file.string(), true);
    return std::move(built.front());
}

std::vector<std::unique_ptr<GameObject>> TemplateLoader::LoadScene(const std::filesystem::path& file)
{
    json j = Parse(file);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw DataError(file.string(), "objects", "a scene is {\"objects\": [ ... ]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects") throw DataError(file.string(), it.key(), "unknown field");
    std::vector<const json*> roots;
    // These pointers stay valid because j is not modified again before Build returns.
    for (auto& o : j["objects"]) roots.push_back(&o);
    return Build(roots, file.string(), false);
}

} // namespace engine
