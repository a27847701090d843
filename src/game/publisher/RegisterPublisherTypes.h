#pragma once
// Makes the reporters, ad providers, their scene components and the publisher
// identifiers known to data files by class name.
namespace data {
class ComponentRegistry;
}

void RegisterPublisherTypes(data::ComponentRegistry& registry);
