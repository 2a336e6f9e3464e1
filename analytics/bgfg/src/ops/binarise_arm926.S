@ The mask's binarisation for the ARM926 (ARMv5TE, ARM state): the
@ eight-word steps of binarise_mask in image_utils.cpp, whose C++ twin
@ binarise_steps_cpp states the rule (arm926_loops.h). Each byte becomes 255
@ where it is nonzero, 0 where it is zero:
@
@   high  = ((v & 0x7F7F7F7F) + 0x7F7F7F7F) | v     (a lane's top bit: nonzero)
@   flags = (high >> 7) & 0x01010101
@   out   = (flags << 8) - flags                   (255 a flagged lane)
@
@ void bgfg_binarise_steps_arm926(const uint8_t *from, uint8_t *to,
@                                 int32_t steps);
@
@ from and to are word aligned; steps (at least 1) runs of 32 bytes are
@ read and written. Most of a mask is background: a step of eight zero
@ words is stored as it was read, in 12 instructions; any other step takes
@ 41 more, 5 a word and a branch.

        .syntax unified
        .arm
        .text

        from    .req r0
        to      .req r1
        steps   .req r2
        low7    .req r3         @ 0x7F7F7F7F
        t       .req r12        @ scratch
        ones    .req lr         @ 0x01010101

@ One word of the step, in place.
        .macro  binarise v
        and     t, \v, low7
        add     t, t, low7
        orr     t, t, \v
        and     t, ones, t, lsr #7
        rsb     \v, t, t, lsl #8
        .endm

        .global bgfg_binarise_steps_arm926
        .hidden bgfg_binarise_steps_arm926
        .type   bgfg_binarise_steps_arm926, %function
        .p2align 2
bgfg_binarise_steps_arm926:
        push    {r4-r11, lr}
        ldr     low7, =0x7F7F7F7F
        ldr     ones, =0x01010101
.Lstep:
        ldmia   from!, {r4-r11}
        orr     t, r4, r5
        orr     t, t, r6
        orr     t, t, r7
        orr     t, t, r8
        orr     t, t, r9
        orr     t, t, r10
        orrs    t, t, r11
        bne     .Lset
.Lstore:
        stmia   to!, {r4-r11}
        subs    steps, steps, #1
        bne     .Lstep
        pop     {r4-r11, pc}
.Lset:
        binarise r4
        binarise r5
        binarise r6
        binarise r7
        binarise r8
        binarise r9
        binarise r10
        binarise r11
        b       .Lstore
        .ltorg
        .size   bgfg_binarise_steps_arm926, . - bgfg_binarise_steps_arm926

        .section .note.GNU-stack, "", %progbits
