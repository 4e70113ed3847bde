/*
 * Links each component to its owner on construction and, on destruction, deletes what it owns and
 * unlinks itself, so owned components must come from new.
 */
#include <algorithm>

#include "platform/forms.h"

TComponent::TComponent(TComponent* owner) : ownedBy(owner)
{
    if (owner)
        owner->owned.push_back(this);
}

TComponent::~TComponent()
{
    // Last created goes first, so a component never outlives one created before it.
    while (!owned.empty()) {
        TComponent* c = owned.back();
        owned.pop_back();
        // Already off the list, so its destructor must not look for itself there.
        c->ownedBy = nullptr;
        delete c;
    }
    if (ownedBy) {
        auto& siblings = ownedBy->owned;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    for (TComponent* c : owned)
        if (c->Name == name)
            return c;
    return nullptr;
}
