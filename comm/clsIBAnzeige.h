#pragma once

class Intellibox;

// The small window "Intellibox verbinden" as a device sees it: while an
// Intellibox connects it keeps the driver and shows the driver's status
// texts as they come.
class clsIBAnzeige
{
public:
    virtual ~clsIBAnzeige() = default;
    // Keeps the driver, listens to its status texts and shows the window at
    // once; nullptr lets go of the driver.
    virtual void setIB(::Intellibox* ib) = 0;
};
