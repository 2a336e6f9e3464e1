@ A call that checks the procedure-call standard's promises (ARMv5TE, ARM
@ state): r4-r11 and sp are the same after the call as before it.
@
@ uint32_t arm926_checked_call(const void *fn, const uint32_t args[6],
@                              uint32_t *broken);
@
@ Calls fn with args[0..3] in r0-r3 and args[4] and args[5] on the stack,
@ r4-r11 holding known values, and returns its r0. *broken gets bit n - 4
@ for each register rn of r4-r11 that the call did not keep, and
@ kBrokenSp (bit 8) when sp moved.

        .syntax unified
        .arm
        .text

        .equ    BROKEN_SP, 0x100

        .global arm926_checked_call
        .type   arm926_checked_call, %function
arm926_checked_call:
        push    {r4-r11, lr}            @ 36 bytes
        sub     sp, sp, #12             @ 48: sp stays on eight bytes
        str     r2, [sp, #8]            @ broken
        ldr     r2, [r1, #16]           @ the stack arguments
        ldr     r3, [r1, #20]
        str     r2, [sp]
        str     r3, [sp, #4]
        adr     r2, .Lsaved_sp_at
        ldr     r3, [r2]
        add     r3, r3, r2              @ &saved_sp
        str     sp, [r3]
        mov     r12, r0
        ldm     r1, {r0-r3}
        adr     lr, .Lknown
        ldm     lr, {r4-r11}
        blx     r12
        adr     r2, .Lsaved_sp_at
        ldr     r3, [r2]
        add     r3, r3, r2
        ldr     r2, [r3]                @ sp before the call
        mov     r3, #0
        cmp     sp, r2
        orrne   r3, r3, #BROKEN_SP
        mov     sp, r2
        adr     r12, .Lknown
        .irp    n, 4, 5, 6, 7, 8, 9, 10, 11
        ldr     r1, [r12, #(4 * (\n - 4))]
        cmp     r\n, r1
        orrne   r3, r3, #(1 << (\n - 4))
        .endr
        ldr     r1, [sp, #8]
        str     r3, [r1]
        add     sp, sp, #12
        pop     {r4-r11, pc}

@ What r4-r11 hold across the call: no loop makes these by chance.
.Lknown:
        .word   0x4D1E0004, 0x4D1E5505, 0x4D1EAA06, 0x4D1EFF07
        .word   0xB2E10008, 0xB2E15509, 0xB2E1AA0A, 0xB2E1FF0B
.Lsaved_sp_at:
        .word   saved_sp - .Lsaved_sp_at
        .size   arm926_checked_call, . - arm926_checked_call

@ void arm926_breaking_probe(uint32_t breaks);
@
@ Breaks what breaks names in the bits of *broken above (rn of r4-r11 is
@ changed, sp moved down eight bytes) and returns: the check's own test.
        .global arm926_breaking_probe
        .type   arm926_breaking_probe, %function
arm926_breaking_probe:
        .irp    n, 4, 5, 6, 7, 8, 9, 10, 11
        tst     r0, #(1 << (\n - 4))
        addne   r\n, r\n, #1
        .endr
        tst     r0, #BROKEN_SP
        subne   sp, sp, #8
        bx      lr
        .size   arm926_breaking_probe, . - arm926_breaking_probe

        .bss
        .align  2
saved_sp:
        .space  4

        .section .note.GNU-stack, "", %progbits
