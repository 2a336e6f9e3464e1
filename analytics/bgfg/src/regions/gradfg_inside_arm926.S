@ The gradient-foreground codes of the pixels off the frame's border for the
@ ARM926 (ARMv5TE, ARM state): the loop of code_inside<false, false> in
@ gradfg.cpp, whose C++ twin code_inside_cpp states the rule
@ (arm926_loops.h). With g and b the frame's and the background's gradients
@ at the pixel, delta its difference:
@
@   code = (g2 > b2 ? frame stronger) | (delta != 0 ? unmatched)
@
@ and where g2 or b2 reaches T^2 also the strong edges, the changed edge
@ (not similar, or either gradient noise, and the L1 sizes T1 apart) and the
@ level, from the squared difference d = g2 + b2 - 2 g.b against
@ E = edw m^2 >> 10, m the largest |difference| at the pixel and its direct
@ neighbours:
@
@   level = (top >= E) + (16 d >= E) + (4 d >= E)
@
@ with top = 64 d where delta < 0, g2 > b2 and the lenient level is on,
@ else d.
@
@ void bgfg_code_inside_arm926(const Frame *f, const Thresholds *t,
@                              int32_t i, int32_t end);
@
@ Codes pixels [i, end) of a row that has rows above and below. A pixel
@ with both gradients below T takes 20 instructions. One past it uses the
@ registers of the loop's constants and takes them back with one ldm at
@ its end; where the five differences are all 0, E is 0 and the level 3,
@ so that they are only tested (about 50 instructions, else about 80).

        .syntax unified
        .arm
        .text

@ The code's bits (gradfg.h).
        .equ    CHANGED_EDGE, 0x01
        .equ    UNMATCHED, 0x04
        .equ    FRAME_STRONGER, 0x08
        .equ    STRONG_FRAME_EDGE, 0x10
        .equ    STRONG_BACKGROUND_EDGE, 0x20
        .equ    LEVEL_STEP, 0x40

@ The stack frame: the loop's constants r2..r6 as one ldm takes them back,
@ then the rest of the thresholds and the size table.
        .equ    END, 0
        .equ    T2, 16
        .equ    N2, 20
        .equ    QUANTUM, 24
        .equ    MIN_L1, 28
        .equ    EDW, 32
        .equ    DARK, 36          @ FRAME_STRONGER where the lenient level is on
        .equ    SIZE, 40
        .equ    FRAME_BYTES, 44

@ The registers of the loop.
        gp      .req r0         @ the pixel's gradient, two bytes a pixel
        dp      .req r1         @ the pixel's difference (one before at first)
        end     .req r2         @ the difference at end - 1
        boff    .req r3         @ background gradient - gradient
        coff    .req r4         @ codes - difference
        stride  .req r5         @ the image's width
        t2      .req r6         @ T^2
        g0      .req r7
        g1      .req r8
        b0      .req r9
        b1      .req r10
        g2      .req r11        @ |g|^2
        b2      .req r12        @ |b|^2
        code    .req lr

@ Past T^2, the constants' registers are free until the ldm.
        dot     .req r2         @ g.b
        u       .req r3
        v       .req r4
        size    .req r6         @ |v| by signed byte v

        .global bgfg_code_inside_arm926
        .hidden bgfg_code_inside_arm926
        .type   bgfg_code_inside_arm926, %function
        .p2align 2
bgfg_code_inside_arm926:
        cmp     r2, r3
        bxge    lr
        push    {r4-r11, lr}
        sub     sp, sp, #FRAME_BYTES
        ldm     r1, {r4-r9}             @ t2, n2, q, min_l1, edw, dark
        cmp     r9, #0
        movne   r9, #FRAME_STRONGER
        add     r10, sp, #T2
        stm     r10, {r4-r9}
        ldm     r0, {r4-r9}             @ grad, bg, diff, codes, stride, size
        str     r9, [sp, #SIZE]
        add     gp, r4, r2, lsl #1
        sub     r4, r5, r4              @ bg - grad
        add     dp, r6, r2
        sub     dp, dp, #1
        add     end, r6, r3
        sub     end, end, #1
        mov     boff, r4
        sub     coff, r7, r6
        mov     stride, r8
        stm     sp, {r2-r5}
        ldr     t2, [sp, #T2]
.Lpixel:
        ldrsb   b0, [gp, boff]
        ldrsb   g0, [gp], #1
        ldrsb   b1, [gp, boff]
        ldrsb   g1, [gp], #1
        mul     g2, g0, g0
        mla     g2, g1, g1, g2
        mul     b2, b0, b0
        mla     b2, b1, b1, b2
        ldrsb   code, [dp, #1]!         @ delta
        cmp     code, #0
        movne   code, #UNMATCHED
        cmp     g2, b2
        orrgt   code, code, #FRAME_STRONGER
        cmp     g2, t2
        orrge   code, code, #STRONG_FRAME_EDGE
        cmplt   b2, t2
        bge     .Lstrong
.Lstore:
        strb    code, [dp, coff]
        cmp     dp, end
        bne     .Lpixel
        add     sp, sp, #FRAME_BYTES
        pop     {r4-r11, pc}

@ g2 or b2 reaches T^2; the strong frame edge is marked.
.Lstrong:
        cmp     b2, t2
        orrge   code, code, #STRONG_BACKGROUND_EDGE
        mul     dot, g0, b0
        mla     dot, g1, b1, dot
@ Similar: dot > 0 and dot^2 > q g2 b2 >> 10, q g2 within 32 bits. A
@ similar pair is a candidate only where either gradient is noise.
        cmp     dot, #0
        ble     .Lcandidate
        ldr     u, [sp, #QUANTUM]
        mul     v, g2, u
        umull   u, v, b2, v
        mov     u, u, lsr #10
        orr     u, u, v, lsl #22
        mul     v, dot, dot
        cmp     v, u
        bls     .Lcandidate
        ldr     u, [sp, #N2]
        cmp     g2, u
        cmpgt   b2, u
        bgt     .Lspread
.Lcandidate:
        ldr     size, [sp, #SIZE]
        ldrb    g0, [size, g0]
        ldrb    g1, [size, g1]
        ldrb    b0, [size, b0]
        ldrb    b1, [size, b1]
        add     g0, g0, g1
        sub     g0, g0, b0
        subs    g0, g0, b1
        rsbmi   g0, g0, #0
        ldr     u, [sp, #MIN_L1]
        cmp     g0, u
        orrge   code, code, #CHANGED_EDGE
@ The differences at the pixel (u, delta), left, right, below and above;
@ the largest square of them is m^2.
.Lspread:
        ldrsb   u, [dp]
        ldrsb   v, [dp, #-1]
        ldrsb   r7, [dp, #1]
        ldrsb   r8, [dp, stride]
        ldrsb   r9, [dp, -stride]
        orr     r10, u, v
        orr     r10, r10, r7
        orr     r10, r10, r8
        orrs    r10, r10, r9
        addeq   code, code, #3 * LEVEL_STEP
        beq     .Lrestore
        add     g2, g2, b2
        sub     dot, g2, dot, lsl #1    @ d
        mul     r10, u, u
        mul     g2, v, v
        cmp     g2, r10
        movhi   r10, g2
        mul     g2, r7, r7
        cmp     g2, r10
        movhi   r10, g2
        mul     g2, r8, r8
        cmp     g2, r10
        movhi   r10, g2
        mul     g2, r9, r9
        cmp     g2, r10
        movhi   r10, g2
        ldr     r7, [sp, #EDW]
        mul     g2, r10, r7
        mov     g2, g2, asr #10         @ E
        ldr     r7, [sp, #DARK]
        tst     code, r7
        cmpne   u, #0
        movmi   r7, dot, lsl #6         @ top
        movpl   r7, dot
        cmp     r7, g2
        addge   code, code, #LEVEL_STEP
        cmp     g2, dot, lsl #4
        addle   code, code, #LEVEL_STEP
        cmp     g2, dot, lsl #2
        addle   code, code, #LEVEL_STEP
.Lrestore:
        ldm     sp, {r2-r6}
        strb    code, [dp, coff]
        cmp     dp, end
        bne     .Lpixel
        add     sp, sp, #FRAME_BYTES
        pop     {r4-r11, pc}
        .size   bgfg_code_inside_arm926, . - bgfg_code_inside_arm926

        .section .note.GNU-stack, "", %progbits
