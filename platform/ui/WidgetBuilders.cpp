/*
 * Builds child objects with a layout and a ready component. The builders return the component, not
 * the object, so a caller can go on setting its fields and reach the object through gameObject().
 */
#include "platform/ui/WidgetBuilders.h"

namespace jw {

Text& AddText(GameObject& parent, const std::string& name, const RectTransform& layout,
              const std::string& text, float size, Color color) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = layout;
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

Image& AddImage(GameObject& parent, const std::string& name, const RectTransform& layout,
                const std::string& sprite) {
    GameObject& object = parent.CreateChild(name);
    object.rect() = layout;
    Image& picture = object.AddComponent<Image>();
    picture.sprite = sprite;
    return picture;
}

Button& AddLabelledButton(GameObject& parent, const std::string& name, const RectTransform& layout,
                          const std::string& sprite, NineSlice border, const std::string& label, float size,
                          Color labelColor) {
    // The picture and the button share one object, which `layout` places; the text is a child of
    // it named "Label" that stretches with it.
    Image& face = AddImage(parent, name, layout, sprite);
    face.sliced = true;
    face.border = border;
    GameObject& object = face.gameObject();
    Button& button = object.AddComponent<Button>();
    Text& text = AddText(object, "Label", RectTransform::Stretch(), label, size, labelColor);
    text.bold = true;
    // Set after AddText because Text wraps by default.
    text.wrap = false;
    return button;
}

}  // namespace jw
