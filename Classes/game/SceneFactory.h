// Two-phase construction of the game's layers, and putting a layer into a new scene.
#pragma once

#include "nest/base/Create.h"
#include "nest/scene/Scene.h"

// Allocates, initialises and auto-releases a layer; null (and nothing leaked) if init fails.
template <class T, class... Args>
T* createLayer(Args&&... args) {
    T* layer = new T(static_cast<Args&&>(args)...);
    return nest::autoreleaseIfInitialised(layer, layer->init());
}

// A new scene holding the layer (an empty scene if the layer could not be made).
inline nest::Scene* wrapInScene(nest::Node* layer) {
    nest::Scene* scene = nest::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}
