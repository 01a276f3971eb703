// Prints every property value that libelemental holds, one line per element:
// atomic number, symbol, then name=value pairs separated by tabs.
#include <libelemental/table.hh>  // brings in element.hh, which includes properties.hh

#include <iostream>

int main() {
    using namespace Elemental;
    initialize();
    for (const Element* e : get_table()) {
        std::cout << e->number << '\t' << e->symbol;
        for (const Category* cat : CATEGORIES) {
            for (const PropertyBase* p : cat->properties) {
                try {
                    const value_base& v = e->get_property_base(*p);
                    if (v.has_value()) std::cout << '\t' << p->get_name() << '=' << v.get_string();
                } catch (...) {
                    // properties that are not values (headings) have nothing to print
                }
            }
        }
        std::cout << '\n';
    }
}
