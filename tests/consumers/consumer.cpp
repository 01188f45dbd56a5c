// A program built against vandrel the way a user would: prints the
// derivative of 1 + 2x + 3x² and runs the self-checks.
#include <vandrel/coefring.hpp>

#include <iostream>

int main() {
    polynome p(2);
    p.set(complexe(1, 0), 0);
    p.set(complexe(2, 0), 1);
    p.set(complexe(3, 0), 2);
    std::cout << p.derivative() << std::endl;
    return p.all_testsu() + complexe().all_testsu();
}
